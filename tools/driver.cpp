// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "tools/driver.h"

#include "gui/fereastra.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "tools/kernel-watch.h"

namespace drive {

void press(int key) {
    // The sign alone tells the two kinds apart, so a code of 0 goes in as a plain key.
    if (key < 0)
        script::extended_key(-key);
    else
        script::key(key);
}

namespace {
// Whether the keyboard buffer has room for this key now; keys_waiting counts an extended key as
// its two codes.
bool room_for(int key) {
    // An extended key needs two free places. With a 15-key buffer and 14 codes waiting, a plain
    // key still fits but an extended one must wait until 13 or fewer are left.
    return script::keys_waiting() < (key < 0 ? keys::BUFFER_KEYS - 1 : keys::BUFFER_KEYS);
}
} // namespace

void mouse(int x, int y, int buttons) {
    script::set_pointer(x, y);
    script::set_buttons(buttons);
}

bool centre(int id, int& x, int& y) {
    CFereastra* c = watch::control(id);
    // On failure x and y are left as they were, so callers must test the result before using them.
    if (!c) return false;
    x = static_cast<int>((c->rect.p1.x + c->rect.p2.x) / 2);
    y = static_cast<int>((c->rect.p1.y + c->rect.p2.y) / 2);
    return true;
}

Driver& Driver::step(StepFn f) {
    steps_.push_back(std::move(f));
    return *this;
}

Driver& Driver::then(std::function<void()> f) {
    return step([f](Tick) {
        f();
        return Step::Done;
    });
}

Driver& Driver::polls(long n) {
    bool started = false;
    // The counters live inside the stored closure, hence mutable. The first call only arms the
    // step, even at a poll: polls(2) ends at the second poll after it.
    return step([n, started](Tick t) mutable {
        if (!started) {
            started = true;
            return n > 0 ? Step::Wait : Step::Done;
        }
        return t == Tick::Poll && --n <= 0 ? Step::Done : Step::Wait;
    });
}

Driver& Driver::frames(long n) {
    // Unlike polls, the tick it is first asked at counts when that is a frame.
    return step([n](Tick t) mutable {
        if (n <= 0) return Step::Done;
        return t == Tick::Frame && --n == 0 ? Step::Done : Step::Wait;
    });
}

Driver& Driver::frames_drawn(long n) {
    int after = -1; // polls since the awaited frame was shown, -1 until then
    return step([n, after](Tick t) mutable {
        if (after < 0) {
            if (n <= 0) return Step::Done;
            if (t == Tick::Frame && --n == 0) after = 0;
            return Step::Wait;
        }
        // After showing the page a frame makes up to three driver calls (the pointer), then
        // draws into the other page. A next frame counts for the step after this one.
        if (t == Tick::Frame) return Step::Done;
        // Key waits don't count. Differing pages mean drawing has moved on to the hidden page;
        // failing that, the fourth poll ends the wait.
        if (t != Tick::Poll) return Step::Wait;
        return ++after > 3 || script::active_page() != script::visual_page() ? Step::Done
                                                                             : Step::Wait;
    });
}

Driver& Driver::key_wait() {
    bool started = false;
    // A key wait already under way when the step starts does not satisfy it; a later one must
    // come.
    return step([started](Tick t) mutable {
        if (!started) {
            started = true;
            return Step::Wait;
        }
        return t == Tick::KeyWait ? Step::Done : Step::Wait;
    });
}

Driver& Driver::keys(const std::vector<int>& k) {
    return step([this, k](Tick) {
        queue_.insert(queue_.end(), k.begin(), k.end());
        feed();
        return Step::Done;
    });
}

Driver& Driver::text(const std::string& s) {
    std::vector<int> k;
    // Through unsigned char, a byte above 127 stays positive; as a negative int, press would take
    // it for an extended key.
    for (unsigned char c : s)
        k.push_back(c);
    return keys(k);
}

Driver& Driver::typed() {
    return step([this](Tick) {
        // Both are tested because the queue can be empty while the last keys still sit unread in
        // the keyboard buffer.
        return queue_.empty() && script::keys_waiting() == 0 ? Step::Done : Step::Wait;
    });
}

Driver& Driver::pointer(int x, int y) {
    return then([x, y] { script::set_pointer(x, y); });
}

Driver& Driver::buttons(int mask) {
    return then([mask] { script::set_buttons(mask); });
}

Driver& Driver::until(std::function<bool()> cond) {
    return step([cond](Tick) { return cond() ? Step::Done : Step::Wait; });
}

Driver& Driver::ticks(long n) {
    return step([n](Tick) mutable { return --n <= 0 ? Step::Done : Step::Wait; });
}

Driver& Driver::click(int x, int y) {
    return pointer(x, y).press_release();
}

Driver& Driver::click_control(int id) {
    ticks(300);
    // The control is looked up when the step runs, not when the list is built, so the dialog need
    // not exist yet.
    step([id](Tick) {
        int x, y;
        if (!centre(id, x, y)) return Step::Wait;
        script::set_pointer(x, y);
        return Step::Done;
    });
    return press_release();
}

Driver& Driver::press_release() {
    // Each count includes the tick it starts at. With the pointer set at tick 1, the press comes
    // at tick 3, the release at tick 7 and the end at tick 26.
    return ticks(3).buttons(1).ticks(5).buttons(0).ticks(20);
}

Driver& Driver::every(std::function<void(Tick)> f) {
    every_.push_back(std::move(f));
    return *this;
}

Driver& Driver::when_done(std::function<void()> f) {
    when_done_ = std::move(f);
    return *this;
}

Driver& Driver::close_when_done() {
    close_when_done_ = true;
    return *this;
}

Driver& Driver::give_up_after(long ticks) {
    bound_ = ticks;
    return *this;
}

void Driver::feed() {
    // Keys go in strictly in order: an extended key without room also holds back the plain ones
    // behind it.
    while (!queue_.empty() && room_for(queue_.front())) {
        press(queue_.front());
        queue_.pop_front();
    }
}

void Driver::close() {
    if (closed_) return;
    closed_ = true;
    script::close_window();
}

void Driver::tick(Tick t) {
    // The bound is passed at tick bound_ + 1, and 0 means no bound. Steps are still asked after
    // giving up.
    if (bound_ > 0 && ++ticks_ > bound_ && !closed_) {
        gave_up_ = true;
        close();
    }
    for (auto& f : every_)
        f(t);
    // Feeding first uses the room freed since the last tick, before the steps look at the queue.
    feed();
    // The tick that finishes the last step does not come here; when_done_ first runs at the one
    // after.
    if (cur_ == steps_.size()) {
        if (when_done_) when_done_();
    } else {
        while (cur_ < steps_.size()) {
            // A step must not add steps while it runs: steps_ could reallocate and move the
            // function being called.
            const Step r = steps_[cur_](t);
            if (r == Step::Wait) break;
            cur_++;
            if (r == Step::DoneRest) break;
        }
    }
    feed();
    // Only the driver's own queue must be empty; keys in the keyboard buffer may still be unread,
    // so a list that needs them read should end with typed().
    if (close_when_done_ && cur_ == steps_.size() && queue_.empty()) close();
}

void Driver::attach() {
    // The hooks hold this, so the driver must stay alive until detach, which the destructor calls.
    if (hooks_ & kPoll) script::on_poll([this] { tick(Tick::Poll); });
    if (hooks_ & kFrame) script::on_frame([this] { tick(Tick::Frame); });
    if (hooks_ & kKeyWait) script::on_key_wait([this] { tick(Tick::KeyWait); });
    attached_ = true;
}

void Driver::detach() {
    // A driver that never attached must not clear hooks that belong to another.
    if (!attached_) return;
    if (hooks_ & kPoll) script::on_poll(nullptr);
    if (hooks_ & kFrame) script::on_frame(nullptr);
    if (hooks_ & kKeyWait) script::on_key_wait(nullptr);
    attached_ = false;
}

} // namespace drive
