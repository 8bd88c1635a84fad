#pragma once

#include <QVariantMap>
#include <stdexcept>

namespace sorvani::settings {

// A settings storage that cannot be read or written. The message is meant for the user.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the preferences live on disk. Values are bool, number, string or list of strings.
class PreferencesBackend {
public:
    virtual ~PreferencesBackend() = default;
    // Everything stored; an empty map when nothing was ever stored. Throws PreferencesError.
    virtual QVariantMap readAll() const = 0;
    // Replaces the stored content; returns once it is durable. Throws PreferencesError.
    virtual void writeAll(const QVariantMap& entries) = 0;
    // Removes what an interrupted earlier write left behind. Only called at load, when no
    // write of this run can be under way.
    virtual void removeLeftovers() {}
};

} // namespace sorvani::settings
