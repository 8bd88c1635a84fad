// A GUI-subsystem program that carries sorvani.exe's resources, for tst_hostresources to
// read back the way Windows and Explorer read them.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }
