# The sound kit tests encode an MP3 of their own to check the kit decodes one.
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
target_link_libraries(yorutemu_audio_tests PRIVATE ${MP3LAME_LIBRARY})
