#include "port/device/DevicePassword.h"
#include "port/device/DeviceSettings.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/device/DeviceWindowSocket.h"
#include "port/sys/Files.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points the device tree at a temporary folder for one test.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-device-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        ::setenv("VIRELLE_DEVICE_FOLDER", (mRoot / "tree").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        std::filesystem::remove_all(mRoot);
    }
    std::filesystem::path mRoot;
};

TEST_F(DeviceTest, SettingsReadBackAndMissingValuesKeepTheirDefaults)
{
    const port::device::DeviceSettings defaults = port::device::LoadDeviceSettings();
    EXPECT_EQ(defaults.screenWidth, 240);
    EXPECT_EQ(defaults.decimalSeparator, ',');

    port::device::DeviceSettings s;
    s.screenWidth = 480;
    s.screenHeight = 640;
    s.dpiX = 192;
    s.decimalSeparator = '.';
    s.timeZone = "EST5EDT,M3.2.0,M11.1.0";
    s.instlDir = "\\Programmes\\VRLPocket\\";
    ASSERT_EQ(port::device::SaveDeviceSettings(s), 0u);
    const port::device::DeviceSettings back = port::device::LoadDeviceSettings();
    EXPECT_EQ(back.screenWidth, 480);
    EXPECT_EQ(back.dpiX, 192);
    EXPECT_EQ(back.dpiY, 96);
    EXPECT_EQ(back.decimalSeparator, '.');
    EXPECT_EQ(back.timeZone, s.timeZone);
    EXPECT_EQ(port::device::DeviceProgramFolder(back),
              port::FromSystemPath((mRoot / "tree" / "fs").string()) + "\\Programmes\\VRLPocket");
    EXPECT_EQ(port::device::ScaleX(back, 15), 30);

    std::ofstream(mRoot / "tree" / "Device.ini") << "ScreenWidth=abc\nDpiY=-3\nDateOrder=22\n";
    const port::device::DeviceSettings damaged = port::device::LoadDeviceSettings();
    EXPECT_EQ(damaged.screenWidth, 240);
    EXPECT_EQ(damaged.dpiY, 96);
    EXPECT_EQ(damaged.dateOrder, '1');
}

TEST_F(DeviceTest, PasswordIsKeptOnlyAsASaltedHash)
{
    EXPECT_FALSE(port::device::DeviceHasPassword());
    EXPECT_TRUE(port::device::CheckDevicePassword(""));
    EXPECT_FALSE(port::device::CheckDevicePassword("x"));

    ASSERT_EQ(port::device::SetDevicePassword("s3cret"), 0u);
    EXPECT_TRUE(port::device::DeviceHasPassword());
    EXPECT_TRUE(port::device::CheckDevicePassword("s3cret"));
    EXPECT_FALSE(port::device::CheckDevicePassword("S3cret"));
    EXPECT_FALSE(port::device::CheckDevicePassword(""));
    std::ifstream in(mRoot / "tree" / "Device.ini");
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_NE(stored.find("$argon2"), std::string::npos);

    ASSERT_EQ(port::device::SetDevicePassword(""), 0u);
    EXPECT_FALSE(port::device::DeviceHasPassword());
}

// The program's application object, as VRLPocket has one.
struct TestApplication {
    int argc = 1;
    char name[12] = "device-test";
    char* argv[1] = {name};
    QCoreApplication app{argc, argv};
};

// Sends from another thread while this one runs the program's events; answers the window's answer.
std::optional<intptr_t> SentFromAnotherThread(QCoreApplication& app,
                                              const std::function<std::optional<intptr_t>()>& send)
{
    std::optional<intptr_t> answer;
    std::thread sender([&] {
        answer = send();
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    app.exec();
    sender.join();
    return answer;
}

TEST(DeviceWindowChannel, ARequestFromAnotherThreadIsAnsweredOnTheUserInterfaceThread)
{
    TestApplication program;
    QCoreApplication& app = program.app;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    port::device::DeviceWindowChannel window("VRLPocket", [&](uint32_t code, std::string_view) -> intptr_t {
        answeredOn = std::this_thread::get_id();
        return code == 0 ? 1 : 0;
    });
    EXPECT_EQ(port::device::DeviceWindowChannel::Send("VRLPocket", 0), 1);
    EXPECT_FALSE(port::device::DeviceWindowChannel::Send("Autre", 0).has_value());

    const std::optional<intptr_t> answer =
        SentFromAnotherThread(app, [] { return port::device::DeviceWindowChannel::Send("VRLPocket", 2); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, 0);
    EXPECT_EQ(answeredOn, uiThread);
}

} // namespace

namespace {

TEST_F(DeviceTest, AWindowAnswersAnotherProgramOfTheDevice)
{
    TestApplication program;
    std::string received;
    port::device::DeviceWindowChannel window("VRLPocket",
                                             [&](uint32_t code, std::string_view data) -> intptr_t {
                                                 received = std::string(data);
                                                 return intptr_t(code) + 40;
                                             });
    // Another program: its answer comes back as its exit code; no window of another title.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto other = port::device::SendToDeviceWindow("Autre", 1, "");
        const auto answer = port::device::SendToDeviceWindow("VRLPocket", 2, "abc");
        const auto tooLong = port::device::SendToDeviceWindow(
            "VRLPocket", 2, std::string(port::device::kMaxWindowRequestBytes + 1, 'x'));
        ::_exit(other || tooLong || !answer ? 1 : int(*answer));
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
    EXPECT_EQ(received, "abc");
    // The device folder holds no socket.
    EXPECT_FALSE(std::filesystem::exists(mRoot / "tree"));
}

} // namespace

namespace {

// A window that took a request and never answers (its program hung, or lost its display while
// the listening thread still accepts) answers 0 once the time limit passes, as a send with a
// limit does: the sync's save request then stops the run instead of holding it for good. Once
// its program runs again, the window answers as before.
TEST_F(DeviceTest, AWindowThatNeverAnswersGivesZeroAfterTheLimitAndAnswersAgainOnceItRuns)
{
    TestApplication program;
    QCoreApplication& app = program.app;
    port::device::DeviceWindowChannel window(
        "VRLPocket", [](uint32_t code, std::string_view) -> intptr_t { return intptr_t(code) + 40; });
    // This thread sends and so runs no event: the window's answer cannot come.
    EXPECT_EQ(port::device::SendToDeviceWindow("VRLPocket", 0, "", 200), 0);

    EXPECT_EQ(SentFromAnotherThread(app, [] { return port::device::SendToDeviceWindow("VRLPocket", 2, ""); }),
              std::optional<intptr_t>(42));
}

} // namespace
