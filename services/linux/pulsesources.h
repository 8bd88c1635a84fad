#pragma once

#include "../audioinputs.h"

#include <QObject>
#include <QTimer>
#include <pulse/def.h>

struct pa_context;
struct pa_source_info;
struct pa_threaded_mainloop;

namespace sorvani::services {

// The PulseAudio server's sources, over a connection of its own that stays open for the
// run: the list is read once connected and again whenever a source comes or goes. A server
// that goes away (and comes back) is waited for; the last list stands meanwhile.
class PulseSources final : public QObject, public AudioInputs {
public:
    PulseSources();
    ~PulseSources() override;

    std::optional<QList<AudioInput>> inputs() const override { return m_inputs; }
    void setChangeHandler(Handler handler) override { m_handler = std::move(handler); }

private:
    // Mainloop thread.
    static void onContextState(pa_context* context, void* self);
    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                        void* self);
    static void onSource(pa_context* context, const pa_source_info* info, int eol, void* self);
    void requestList();
    // UI thread.
    // Ends the connection and forgets it, its callbacks first; with the mainloop lock held.
    void dropContext();
    void connectToServer();
    void retryLater();
    void listed(const QList<AudioInput>& inputs);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;           // guarded by the mainloop lock
    QList<AudioInput> m_gathering;             // mainloop thread only
    bool m_listing = false;                    // mainloop thread only
    bool m_relist = false;                     // mainloop thread only
    std::optional<QList<AudioInput>> m_inputs; // UI thread only
    Handler m_handler;
    static constexpr int FirstRetryMs = 1000;
    static constexpr int LongestRetryMs = 32000;
    QTimer m_retry;               // UI thread only
    int m_retryMs = FirstRetryMs; // UI thread only
};

} // namespace sorvani::services
