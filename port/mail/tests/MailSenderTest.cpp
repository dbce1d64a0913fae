// The mail sender: the arguments the mail program gets, the refusals before anything starts, and
// the answer from the program's end.

#include "foundation/CPScriptedDialogServices.h"
#include "port/mail/CPMailSender.h"
#include "port/mail/SendMail.h"
#include "port/sys/tests/TempFolderTest.h"
#include "port/sys/tests/WaitUntil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class MailSender : public TempFolderTest {
protected:
    void TearDown() override
    {
        SetMailProgram("");
        TempFolderTest::TearDown();
    }
    void UseProgram(const std::string& body)
    {
        const std::filesystem::path program = mRoot / "fake-xdg-email";
        std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        SetMailProgram(program.string());
    }
    static bool Send(std::string_view to, uint16_t timeout = 30)
    {
        const Str255 address = Str255::FromUtf8(to);
        const Str255 subject = Str255::FromUtf8("Famille");
        const std::string body = "Soldes\r";
        return SendMailBuffer(address.GetPtr(), address.GetPtr(), subject.GetPtr(), body.data(),
                              int32_t(body.size()), Str255().GetPtr(), timeout);
    }

    CPScriptedDialogServices mDialogs;
};

} // namespace

TEST_F(MailSender, ArgumentsAreUtf8WithLineFeeds)
{
    CPMailMessage message;
    message.SetSubject(Str255::FromUtf8("Épargne").GetPtr());
    message.SetTo(Str255::FromUtf8("moi@example.org").GetPtr());
    const std::string body = "Soldes au 07/03/05 :\r\r\xC9pargne:";
    message.SetBody(body.data(), int32_t(body.size()));
    EXPECT_EQ(CPMailSender::MakeArguments(message),
              (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "Épargne", "--body",
                                        "Soldes au 07/03/05 :\n\nÉpargne:", "moi@example.org"}));
}

TEST_F(MailSender, TextsTheProgramCouldMisreadAreRefused)
{
    const struct {
        const char* text;
        bool safe;
    } cases[] = {{"moi@example.org", true}, {"Famille [EUR]", true},  {"-x", false},
                 {"a\rb", false},           {"a\nb", false},          {"a\tb", false},
                 {"a\x7F", false},          {"a-b@example.org", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CPMailSender::IsSafeArgument(Str255::FromBytes(c.text)), c.safe);
    }
}

TEST_F(MailSender, ProgramEndDecidesTheAnswer)
{
    UseProgram("exit 0");
    EXPECT_TRUE(Send("moi@example.org"));
    UseProgram("exit 1");
    EXPECT_FALSE(Send("moi@example.org"));
    // A program still running when the time given is over: the answer comes without its end
    // (it ends only once released, or after ten minutes).
    const std::filesystem::path release = mRoot / "release";
    const std::filesystem::path ended = mRoot / "ended";
    UseProgram("i=0; while [ ! -e '" + release.string() + "' ] && [ $i -lt 60000 ]; do sleep 0.01; " +
               "i=$((i+1)); done; touch '" + ended.string() + "'");
    EXPECT_FALSE(Send("moi@example.org", 0));
    EXPECT_FALSE(std::filesystem::exists(ended)) << "the answer waited for the program's end";
    std::ofstream(release) << "";
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(ended); }, "the mail program's end"));
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAlert).empty());
}

TEST_F(MailSender, MissingProgramIsNamedInAnAlert)
{
    SetMailProgram((mRoot / "no-such-program").string());
    EXPECT_FALSE(Send("moi@example.org"));
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("xdg-email"), std::string::npos);
}

// xdg-email found but no mail client to hand the message to (none installed, none set for
// "mailto:" links): the person is told what to install or set, not only that it failed.
TEST_F(MailSender, NoMailClientSaysWhatToInstallOrSet)
{
    UseProgram("echo 'xdg-email: no method available for opening' >&2; exit 3");
    EXPECT_FALSE(Send("moi@example.org"));
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("Aucun programme de messagerie"), std::string::npos) << alerts[0].text;
    EXPECT_NE(alerts[0].text.find("x-scheme-handler/mailto"), std::string::npos) << alerts[0].text;
}
