/*
 * Carries a message to the mail program as one argument list and turns the way that program ends
 * into a state. Send checks the recipient and subject, starts the program and keeps its watcher;
 * Idle polls that watcher until the program ends or the ticks run out; Close gives it up. A
 * watcher of -1 means nothing is followed, so Idle returns at once before a successful Send and
 * after the end.
 */
#include "port/mail/CPMailSender.h"

#include "foundation/CPDialogServices.h"
#include "port/mail/SendMail.h"
#include "port/sys/Shell.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <chrono>
#include <thread>

CPMailMessage::~CPMailMessage()
{
    if (mBody != nullptr)
        DisposeHandle(mBody);
}

void CPMailMessage::SetBody(const void* data, int32_t length)
{
    if (mBody != nullptr)
        DisposeHandle(mBody);
    const uint32_t size = uint32_t(std::max<int32_t>(length, 0));
    // One byte more than the text, for the closing NUL: a length of 5 makes a handle of 6, and a
    // zero or negative length one that holds just the NUL.
    mBody = NewHandleOfSize(size + 1);
    HandleLock lock(mBody);
    if (size > 0)
        std::copy_n(static_cast<const uint8_t*>(data), size, lock.GetData());
    lock.GetData()[size] = 0;
}

std::string CPMailMessage::GetBody() const
{
    if (mBody == nullptr)
        return {};
    HandleLock lock(mBody);
    const uint32_t size = GetHandleSize(mBody);
    return std::string(reinterpret_cast<const char*>(lock.GetData()), size > 0 ? size - 1 : 0);
}

CPMailSender::CPMailSender(ConstPStr /*server*/) {}

CPMailSender::~CPMailSender()
{
    Close();
}

bool CPMailSender::IsSafeArgument(const Str255& text)
{
    const std::string_view characters = text.View();
    if (!characters.empty() && characters.front() == '-')
        return false;
    return std::none_of(characters.begin(), characters.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared unsigned, so that Windows-1252 letters from 0x80 up pass; as a signed char they
        // would be negative and refused as control characters.
        return byte < 0x20 || byte == 0x7F;
    });
}

std::vector<std::string> CPMailSender::MakeArguments(const CPMailMessage& message)
{
    std::string body = port::Win1252ToUtf8(message.GetBody());
    std::replace(body.begin(), body.end(), '\r', '\n');
    return {GetMailProgram(),        "--utf8", "--subject", message.GetSubject().ToUtf8(), "--body", body,
            message.GetTo().ToUtf8()};
}

bool CPMailSender::Send(const CPMailMessage& message)
{
    mState = kMailSenderSending;
    if (message.GetTo().GetLength() == 0 || !IsSafeArgument(message.GetTo()) ||
        !IsSafeArgument(message.GetSubject()))
        return false;
    port::RunningProgram program;
    const uint32_t error = port::StartProgram(MakeArguments(message), program);
    if (error == 2) {
        ShowAlertById(kMailTextsList, kTextMailProgramMissing);
        return false;
    }
    if (error != 0)
        return false;
    mWatcher = program.watcher;
    return true;
}

void CPMailSender::Idle(int32_t ticks)
{
    if (mWatcher < 0)
        return;
    port::RunningProgram program{mWatcher};
    // Ten ticks make 10 * 1000 / 60 = 166 ms. The program is polled before the deadline is looked
    // at, so zero ticks still poll once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ticks * 1000 / 60);
    int exitCode = -1;
    while (!port::PollProgram(program, exitCode)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    mWatcher = -1;
    mExitCode = exitCode;
    mState = exitCode == 0 ? kMailSenderSent : kMailSenderFailed;
}

void CPMailSender::Close()
{
    port::RunningProgram program{mWatcher};
    port::AbandonProgram(program);
    mWatcher = -1;
}
