// libpulse calls back on its mainloop thread; the list is gathered there and handed to the UI
// thread as a whole, through a queued call on this object (dropped if the object is gone).
// The connection ends under the mainloop's lock with its callbacks cleared first, so no
// callback outlives the object. A connection that fails (no server yet, or a server that went
// away) is tried again from the UI thread: a second later, then at doubling intervals up to
// half a minute, so a restarted server is found at once and a missing one costs next to
// nothing. A failed attempt reports itself twice (its state, and pa_context_connect's
// result); one timer takes both as one.
#include "pulsesources.h"

#include <algorithm>
#include <pulse/pulseaudio.h>

namespace sorvani::services {

PulseSources::PulseSources()
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PulseSources::connectToServer);
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0)
        return; // no list; the recorder still takes the default input
    connectToServer();
}

PulseSources::~PulseSources()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    dropContext();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseSources::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseSources::connectToServer()
{
    pa_threaded_mainloop_lock(m_loop);
    dropContext();
    m_listing = false;
    m_relist = false;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Sorvani");
    if (m_context) {
        pa_context_set_state_callback(m_context, &PulseSources::onContextState, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            QMetaObject::invokeMethod(this, &PulseSources::retryLater, Qt::QueuedConnection);
    }
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseSources::retryLater()
{
    if (m_retry.isActive())
        return;
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, LongestRetryMs);
}

void PulseSources::onContextState(pa_context* context, void* self)
{
    auto* sources = static_cast<PulseSources*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        QMetaObject::invokeMethod(
            sources, [sources] { sources->m_retryMs = FirstRetryMs; }, Qt::QueuedConnection);
        pa_context_set_subscribe_callback(context, &PulseSources::onEvent, self);
        if (pa_operation* op =
                pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr))
            pa_operation_unref(op);
        sources->requestList();
        break;
    case PA_CONTEXT_FAILED:
        QMetaObject::invokeMethod(sources, &PulseSources::retryLater, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}

void PulseSources::onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t, void* self)
{
    const unsigned int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // A change is a volume or a state; only sources that come and go change the list.
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SOURCE &&
        kind != PA_SUBSCRIPTION_EVENT_CHANGE)
        static_cast<PulseSources*>(self)->requestList();
}

void PulseSources::requestList()
{
    // One listing at a time; an event during one asks for another once it ends.
    if (m_listing) {
        m_relist = true;
        return;
    }
    m_gathering.clear();
    pa_operation* op = pa_context_get_source_info_list(m_context, &PulseSources::onSource, this);
    if (!op)
        return;
    m_listing = true;
    pa_operation_unref(op);
}

void PulseSources::onSource(pa_context*, const pa_source_info* info, int eol, void* self)
{
    auto* sources = static_cast<PulseSources*>(self);
    if (eol == 0 && info) {
        if (info->monitor_of_sink == PA_INVALID_INDEX) {
            const QString name = QString::fromUtf8(info->name);
            const QString description =
                info->description ? QString::fromUtf8(info->description) : QString();
            sources->m_gathering.append({name, description.isEmpty() ? name : description});
        }
        return;
    }
    sources->m_listing = false;
    if (sources->m_relist) {
        sources->m_relist = false;
        sources->requestList();
        return;
    }
    if (eol < 0)
        return;
    QMetaObject::invokeMethod(
        sources, [sources, list = sources->m_gathering] { sources->listed(list); },
        Qt::QueuedConnection);
}

void PulseSources::listed(const QList<AudioInput>& inputs)
{
    if (m_inputs == inputs)
        return;
    m_inputs = inputs;
    if (m_handler)
        m_handler();
}

} // namespace sorvani::services
