#pragma once
// The OpenGL 3.3 core entry points, linked directly through libGL's dispatch.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
