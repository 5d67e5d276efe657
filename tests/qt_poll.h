#pragma once
// Waiting for a window instead of a time: a step that looks for what it needs and
// acts once it is there, run from the event loop (also inside the modal loops of
// the code under test) until it says it is done.
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// step returns true once it has acted; it is not run again after that. The polling
// ends with `context` at the latest.
inline void Until(QObject* context, std::function<bool()> step) {
    auto* poll = new QTimer(context);
    // A step that opens a window of its own is not run again from that window's loop.
    auto busy = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, busy, step = std::move(step)] {
        if (*busy || !poll->isActive()) return;
        *busy = true;
        const bool done = step();
        *busy = false;
        if (!done) return;
        poll->stop();
        poll->deleteLater();
    });
    poll->start(10);
}
