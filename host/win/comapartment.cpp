/*
 * Enters a single-threaded COM apartment on construction and leaves it on destruction only if
 * entering succeeded.
 */
#include "comapartment.h"

#include <objbase.h>

namespace sorvani::host {

ComApartment::ComApartment()
    : m_entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{
}

ComApartment::~ComApartment()
{
    if (m_entered)
        CoUninitialize();
}

} // namespace sorvani::host
