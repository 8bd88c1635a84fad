#pragma once

namespace sorvani::host {

// COM for the UI thread as a single-threaded apartment, for as long as the object lives.
// Qt's own OLE set-up (clipboard, drag and drop) then joins this apartment. Win32 only,
// without Qt.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // Whether this thread is in the apartment; false when it had joined another kind first.
    bool entered() const { return m_entered; }

private:
    bool m_entered = false;
};

} // namespace sorvani::host
