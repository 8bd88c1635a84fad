#pragma once

#include <QIODevice>
#include <memory>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace sorvani::services {

// Captures the PulseAudio server's default source as 16 kHz mono signed 16-bit samples into
// a device, over a connection of its own. Qt 6.4 keeps one connection for the whole process
// and, once the server goes away, tries to reconnect only once, three seconds later: a sound
// server that restarts more slowly (or a recording in those three seconds) then leaves it
// without a microphone until the program restarts. A connection per recording follows the
// server as every other program does.
class PulseCapture {
public:
    // Connects and starts writing into sink (which must outlive the capture), from the
    // source of that name or, when source is empty, the server's default. Throws
    // std::runtime_error with a message meant for the user when it cannot.
    explicit PulseCapture(QIODevice& sink, const QByteArray& source = {});
    // Stops the capture and disconnects; no sample is written after it returns.
    ~PulseCapture();
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    // Whether every sample delivered so far reached the sink.
    bool complete() const;

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onRead(pa_stream* stream, size_t bytes, void* self);
    void close();

    QIODevice& m_sink;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_complete = true; // written by the mainloop thread under its lock
};

} // namespace sorvani::services
