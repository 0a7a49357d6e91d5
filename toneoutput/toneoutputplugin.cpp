// SPDX-License-Identifier: GPL-3.0-or-later
// The pickup tone's way to the sound card, built as the plugin drovane_tone_output.
#include "toneoutput/toneoutput.h"

#include <QObject>

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <vector>

namespace drovane {

// The tone is played through one stream of the game's own, opened once and corked between
// tones: each pickup writes the tone and uncorks the stream, which corks again once the
// tone has played. A corked stream costs nothing: the client library's thread waits on
// the server's socket, and the server lets the sound card sleep. Playing from the server's
// sample cache makes a stream for every tone instead, and under PipeWire its session
// manager then links a new node on every pickup, several times what the tone itself costs.
class PulseToneOutput final : public QObject, public ToneOutput {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DrovaneToneOutput_iid)
    Q_INTERFACES(drovane::ToneOutput)

public:
    ~PulseToneOutput() override { close(); }

    bool open(const std::int16_t* samples, std::size_t count, int sampleRate) override
    {
        tone_.assign(samples, samples + count);
        loop_ = pa_threaded_mainloop_new();
        if (!loop_)
            return false;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Drovane");
        if (!context_ || pa_threaded_mainloop_start(loop_) < 0) {
            close();
            return false;
        }
        pa_threaded_mainloop_lock(loop_);
        const bool ready = connect() && connectStream(sampleRate);
        pa_threaded_mainloop_unlock(loop_);
        if (!ready)
            close();
        return ready;
    }

    void play() override
    {
        pa_threaded_mainloop_lock(loop_);
        if (pa_stream_get_state(stream_) == PA_STREAM_READY
            && pa_stream_write(stream_, tone_.data(), tone_.size() * sizeof(std::int16_t), nullptr, 0, PA_SEEK_RELATIVE)
                   == 0) {
            ++tonesWritten_;
            unref(pa_stream_cork(stream_, 0, nullptr, nullptr));
            if (!draining_)
                drain();
        }
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    static void signal(void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }
    static void unref(pa_operation* operation)
    {
        if (operation)
            pa_operation_unref(operation);
    }

    // With the loop locked. One drain at a time: a server may answer only the last of
    // several. Once what was written before it has played, the stream corks, or drains
    // again if a tone came meanwhile.
    void drain()
    {
        draining_ = true;
        tonesBeforeDrain_ = tonesWritten_;
        unref(pa_stream_drain(stream_, drained, this));
    }

    static void drained(pa_stream* stream, int, void* self)
    {
        auto* output = static_cast<PulseToneOutput*>(self);
        output->draining_ = false;
        if (output->tonesWritten_ != output->tonesBeforeDrain_)
            output->drain();
        else
            unref(pa_stream_cork(stream, 1, nullptr, nullptr));
    }

    // With the loop locked: waits until the server accepts the connection or refuses it.
    bool connect()
    {
        pa_context_set_state_callback(
            context_, [](pa_context*, void* loop) { signal(loop); }, loop_);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context_);
            if (state == PA_CONTEXT_READY)
                return true;
            if (!PA_CONTEXT_IS_GOOD(state))
                return false;
            pa_threaded_mainloop_wait(loop_);
        }
    }

    // With the loop locked: opens the stream, corked, with the server's own buffering. A
    // tone is shorter than the pre-buffer the stream waits for; the drain asked for after
    // it starts it at once.
    bool connectStream(int sampleRate)
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate), 1};
        stream_ = pa_stream_new(context_, "Drovane", &format, nullptr);
        if (!stream_)
            return false;
        pa_stream_set_state_callback(
            stream_, [](pa_stream*, void* loop) { signal(loop); }, loop_);
        if (pa_stream_connect_playback(stream_, nullptr, nullptr, PA_STREAM_START_CORKED, nullptr, nullptr) < 0)
            return false;
        while (pa_stream_get_state(stream_) == PA_STREAM_CREATING)
            pa_threaded_mainloop_wait(loop_);
        return pa_stream_get_state(stream_) == PA_STREAM_READY;
    }

    void close()
    {
        if (loop_)
            pa_threaded_mainloop_stop(loop_);
        if (stream_) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        if (loop_)
            pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }

    std::vector<std::int16_t> tone_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    // Used under the loop's lock.
    unsigned tonesWritten_ = 0;
    unsigned tonesBeforeDrain_ = 0;
    bool draining_ = false;
};

}  // namespace drovane

#include "toneoutputplugin.moc"
