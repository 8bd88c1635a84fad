/*
 * Records from PulseAudio on a threaded mainloop of its own. The constructor creates the loop and
 * a context, starts the loop thread, and then waits under the loop lock until first the context
 * and then a record stream are ready; the two state callbacks wake those waits. Samples then
 * arrive on the loop thread through onRead, which writes them straight into the sink and clears
 * m_complete on a short write. close tears everything down with the callbacks cleared first, and
 * both a failing constructor and the destructor run it.
 */
#include "pulsecapture.h"

#include "../qt/wavformat.h"

#include <QByteArray>
#include <pulse/pulseaudio.h>
#include <stdexcept>

namespace sorvani::services {

namespace {

const char* const Unavailable =
    "The microphone could not be opened. It may be in use by another program.";

// The mainloop lock held for a scope.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

} // namespace

PulseCapture::PulseCapture(QIODevice& sink, const QByteArray& source) : m_sink(sink)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        throw std::runtime_error(Unavailable);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Sorvani");
    if (!m_context) {
        // close checks each of the three pointers before using it, so every failure path can call
        // it however far set-up got.
        close();
        throw std::runtime_error(Unavailable);
    }
    // The state callback is set before connecting so that every change of the context's state
    // wakes the wait below.
    pa_context_set_state_callback(m_context, &PulseCapture::onContextState, this);

    const char* failure = nullptr;
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(m_loop) < 0) {
        failure = Unavailable;
    } else {
        // The lock is held through the whole set-up; pa_threaded_mainloop_wait releases it while
        // waiting, which lets the loop thread run the callbacks that signal it.
        Locked lock(m_loop);
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (state == PA_CONTEXT_READY)
                break;
            // States before READY keep the loop waiting; a state that is not good (failed or
            // terminated) ends it with a failure.
            if (!PA_CONTEXT_IS_GOOD(state)) {
                failure = Unavailable;
                break;
            }
            pa_threaded_mainloop_wait(m_loop);
        }
        if (!failure) {
            // Signed 16-bit little-endian at WavFormat's rate and channel count, so the bytes
            // reach the sink with no conversion.
            const pa_sample_spec spec{PA_SAMPLE_S16LE, WavFormat::SampleRate, WavFormat::Channels};
            m_stream = pa_stream_new(m_context, "Voice message", &spec, nullptr);
            if (m_stream) {
                pa_stream_set_state_callback(m_stream, &PulseCapture::onStreamState, this);
                pa_stream_set_read_callback(m_stream, &PulseCapture::onRead, this);
                // Periods of 20 ms, as a live microphone delivers them.
                pa_buffer_attr attributes{};
                attributes.maxlength = uint32_t(-1);
                // fragsize is in bytes. For 16 kHz mono, for example, 20000 µs is 320 samples, 640
                // bytes; a maxlength of -1 leaves the limit to the server.
                attributes.fragsize = uint32_t(pa_usec_to_bytes(20000, &spec));
                // A null device selects the server's default source.
                const char* device = source.isEmpty() ? nullptr : source.constData();
                if (pa_stream_connect_record(m_stream, device, &attributes,
                                             PA_STREAM_ADJUST_LATENCY) == 0) {
                    for (;;) {
                        const pa_stream_state_t state = pa_stream_get_state(m_stream);
                        if (state == PA_STREAM_READY)
                            break;
                        if (!PA_STREAM_IS_GOOD(state)) {
                            // PA_ERR_NOENTITY, a source that does not exist, gets its own message;
                            // every other failure reads as unavailable.
                            failure = pa_context_errno(m_context) == PA_ERR_NOENTITY
                                          ? "No microphone was found. Connect one and try again."
                                          : Unavailable;
                            break;
                        }
                        pa_threaded_mainloop_wait(m_loop);
                    }
                } else {
                    failure = Unavailable;
                }
            } else {
                failure = Unavailable;
            }
        }
    }
    // A constructor that throws never runs the destructor, so close must run here before throwing.
    if (failure) {
        close();
        throw std::runtime_error(failure);
    }
}

PulseCapture::~PulseCapture()
{
    close();
}

bool PulseCapture::complete() const
{
    // The lock is needed because onRead writes m_complete on the loop thread.
    Locked lock(m_loop);
    return m_complete;
}

void PulseCapture::close()
{
    if (m_loop) {
        {
            Locked lock(m_loop);
            if (m_stream) {
                // The callbacks are cleared before the disconnect so that nothing calls back into
                // an object that is being destroyed.
                pa_stream_set_read_callback(m_stream, nullptr, nullptr);
                pa_stream_set_state_callback(m_stream, nullptr, nullptr);
                pa_stream_disconnect(m_stream);
                pa_stream_unref(m_stream);
                m_stream = nullptr;
            }
            if (m_context) {
                pa_context_set_state_callback(m_context, nullptr, nullptr);
                pa_context_disconnect(m_context);
            }
        }
        // The stop comes after the inner scope has released the lock; with the thread gone, the
        // unref and free below touch nothing another thread uses.
        pa_threaded_mainloop_stop(m_loop); // no callback runs after this
    }
    if (m_context)
        pa_context_unref(m_context);
    m_context = nullptr;
    if (m_loop)
        pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

void PulseCapture::onContextState(pa_context*, void* self)
{
    // Both state callbacks only wake the constructor's pending wait; the waiting code reads the
    // state itself.
    pa_threaded_mainloop_signal(static_cast<PulseCapture*>(self)->m_loop, 0);
}

void PulseCapture::onStreamState(pa_stream*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<PulseCapture*>(self)->m_loop, 0);
}

void PulseCapture::onRead(pa_stream* stream, size_t, void* self)
{
    auto* capture = static_cast<PulseCapture*>(self);
    // Each call drains every fragment that is readable, not just the bytes announced, peeking and
    // dropping one fragment at a time.
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        size_t length = 0;
        if (pa_stream_peek(stream, &data, &length) < 0)
            return;
        // An empty peek must not be followed by pa_stream_drop, so it returns first.
        if (length == 0)
            return;
        // A hole (data is null) is time the server has no samples for: silence keeps the
        // recording's length true to the time that passed.
        const QByteArray chunk =
            data ? QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(length))
                 : QByteArray(qsizetype(length), '\0');
        // fromRawData does not copy, so the chunk is written before pa_stream_drop releases the
        // data. A short write only clears m_complete: the rest of that chunk is lost and reading
        // goes on.
        if (capture->m_sink.write(chunk) != chunk.size())
            capture->m_complete = false;
        pa_stream_drop(stream);
    }
}

} // namespace sorvani::services
