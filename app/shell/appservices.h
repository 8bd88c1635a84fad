#pragma once

struct NativeServices;

// The platform services handed over by the program at start-up; they live as long as the
// process. Objects that QML creates reach the platform through this.
NativeServices& appServices();
void setAppServices(NativeServices* services);
