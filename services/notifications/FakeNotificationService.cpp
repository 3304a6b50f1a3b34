/*
 * Appends one Call to a public list for each channel, send and cancel request, so a test can check
 * what was asked for and in which order; nothing is scheduled or shown. BeginBatch() and
 * EndBatch() add no Call: they only move the depth and batch number that the other operations
 * stamp on theirs.
 */
#include "services/notifications/FakeNotificationService.h"

#include <algorithm>

namespace services::notifications {

void FakeNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    Call call;
    call.kind = "channel";
    call.batch = batchDepth > 0 ? batches : 0;
    call.channel = channel;
    calls.push_back(std::move(call));
}

int FakeNotificationService::SendNotification(const LocalNotification& notification,
                                              const std::string& channelId) {
    Call call;
    call.kind = "send";
    call.batch = batchDepth > 0 ? batches : 0;
    call.id = nextId++;
    call.channelId = channelId;
    call.notification = notification;
    calls.push_back(call);
    return call.id;
}

void FakeNotificationService::CancelNotification(int id) {
    Call call;
    call.kind = "cancel";
    call.batch = batchDepth > 0 ? batches : 0;
    call.id = id;
    calls.push_back(std::move(call));
}

void FakeNotificationService::CancelAllNotifications() {
    Call call;
    call.kind = "cancelAll";
    call.batch = batchDepth > 0 ? batches : 0;
    calls.push_back(std::move(call));
}

void FakeNotificationService::BeginBatch() {
    // Only an outermost begin takes a new number: begin, begin, send, end, end, begin, send stamps
    // the two sends 1 and 2.
    if (batchDepth++ == 0) ++batches;
}

bool FakeNotificationService::EndBatch() {
    // An unmatched end leaves the depth at 0, so later calls still count as outside a batch.
    if (batchDepth > 0) --batchDepth;
    return true;
}

int FakeNotificationService::Count(const std::string& kind) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.kind == kind; }));
}

std::vector<std::string> FakeNotificationService::Kinds() const {
    std::vector<std::string> kinds;
    for (const Call& c : calls) kinds.push_back(c.kind);
    return kinds;
}

}  // namespace services::notifications
