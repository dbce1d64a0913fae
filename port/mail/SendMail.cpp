/*
 * Sends one message and blocks until its outcome is known or the timeout passes. SendMail unwraps
 * the handle for SendMailBuffer, which fills a message, starts the sender and polls it. The
 * program name kept here is read by the sender when it builds its arguments.
 */
#include "port/mail/SendMail.h"

#include "foundation/CPDialogServices.h"
#include "foundation/SystemUtilities.h"
#include "port/mail/CPMailSender.h"

#include <memory>

namespace {

constexpr const char* kDefaultMailProgram = "xdg-email";

std::string& MailProgram()
{
    static std::string sProgram = kDefaultMailProgram;
    return sProgram;
}

} // namespace

void SetMailProgram(std::string program)
{
    MailProgram() = program.empty() ? kDefaultMailProgram : std::move(program);
}

const std::string& GetMailProgram()
{
    return MailProgram();
}

bool SendMail(ConstPStr from, ConstPStr to, ConstPStr subject, Handle body, ConstPStr server,
              uint16_t timeout)
{
    HandleLock lock(body);
    return SendMailBuffer(from, to, subject, lock.GetData(),
                          int32_t(body != nullptr ? GetHandleSize(body) : 0), server, timeout);
}

bool SendMailBuffer(ConstPStr from, ConstPStr to, ConstPStr subject, const void* body, int32_t length,
                    ConstPStr server, uint16_t timeout)
{
    const int32_t start = GetTicks();
    const uint32_t limit = uint32_t(timeout) * 60;
    CPMailMessage message;
    message.SetFrom(from);
    message.SetSubject(subject);
    message.SetBody(body, length);
    message.SetTo(to);
    CPMailSender sender(server);
    if (!sender.Send(message))
        return false;
    uint8_t state = sender.GetState();
    // Each round waits up to 10 ticks, and the first runs even with a timeout of 0; a timeout of 2
    // gives a limit of 120 ticks.
    do {
        sender.Idle(10);
        state = sender.GetState();
    } while (TicksSince(start) <= limit && state != kMailSenderSent && state != kMailSenderFailed);
    sender.Close();
    // Close leaves the state and exit code alone, so they can still be asked here.
    if (sender.FoundNoMailClient())
        ShowAlertById(kMailTextsList, kTextNoMailClient);
    return state == kMailSenderSent;
}
