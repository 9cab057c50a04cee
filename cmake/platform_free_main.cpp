// The program that links every game library whole and no platform library (see
// cmake/libraries.cmake); it only has to link.
int main() {
    return 0;
}
