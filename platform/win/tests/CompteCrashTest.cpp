// An account written by a process that is killed at random moments: every reopening succeeds
// and keeps every change that the process had reported done.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/TestSeeds.h"

#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Repeatedly kills a process that is writing an account and checks what the next opening finds. In
// each run a forked child opens the account and sends fixed-size reports through a pipe: one once
// open, then one before and one after every change. The parent kills it after a short random
// sleep, drains the pipe into a map keyed by position, reopens the account and compares. That map
// lives across the runs, so later runs also check what earlier ones wrote.
struct Report {
    char kind; // 'O' opened, 'I' about to change, 'D' done
    int32_t position;
    int32_t number;
    double amount;
    int16_t splitCount;
};

struct Expected {
    int32_t number;
    double amount;
    int16_t splitCount;
};

class CompteCrash : public WinCompteFiles {
protected:
    // Adds and changes operations until killed, reporting each change before and after.
    [[noreturn]] void RunChild(int out, const std::map<int32_t, Expected>& known, uint32_t seed)
    {
        // The first run starts with no positions, so its first change has to be an add.
        std::mt19937 random(seed);
        std::vector<int32_t> positions;
        for (const auto& [position, expected] : known)
            positions.push_back(position);
        // Leaves with its own status, 3 here and 2 for an exception below, which the parent prints
        // when the child was not killed.
        auto report = [out](Report r) {
            if (write(out, &r, sizeof r) != ssize_t(sizeof r))
                _exit(3);
        };
        try {
            VRLWinCompte compte(nullptr, Compte(), false);
            compte.Initialise(false, true);
            report({'O', 0, 0, 0.0, 0});
            for (int change = 0; change < 200; ++change) {
                if (!positions.empty() && random() % 3 == 0) {
                    const int32_t position = positions[random() % positions.size()];
                    OperationRecord record;
                    compte.GetOperationAt(position, record);
                    record.amount = double(random() % 100000) / 100;
                    // Sent before the file is touched: if this is the last report the parent
                    // reads, the change may or may not have reached the file.
                    report({'I', position, record.header.number, record.amount, record.splitCount});
                    compte.ModifyOperation(position, record);
                    report({'D', position, record.header.number, record.amount, record.splitCount});
                    continue;
                }
                OperationRecord record = Operation(double(random() % 100000) / 100, uint8_t(random() % 3));
                const int16_t lines = int16_t(random() % 3);
                // Position -1 and number 0 stand in, since neither is known before the add. The
                // split lines belong to the same change, so a kill between them leaves it in
                // flight.
                report({'I', -1, 0, record.amount, lines});
                int32_t position = 0;
                compte.AddOperation(record, position, false);
                for (int16_t line = 0; line < lines; ++line) {
                    // Equal shares: 90.00 over 2 lines gives 45.00 each. With 0 lines the loop
                    // never divides.
                    SousOperationRecord split = Line(record.amount / lines);
                    int32_t linePosition = 0;
                    compte.AddSousOperation(position, split, linePosition);
                }
                report({'D', position, record.header.number, record.amount, lines});
                positions.push_back(position);
            }
        } catch (...) {
            _exit(2);
        }
        // After 200 changes the child waits for the kill, because the parent accepts only an end
        // by signal.
        pause();
        _exit(0);
    }
};

TEST_F(CompteCrash, KilledWritersLoseNoReportedChange)
{
    // The returned account is dropped at once, so it is closed before the first child opens it.
    Open();
    std::map<int32_t, Expected> expected;
    // The seeds give the kill moments and the changes; replay one with VIRELLE_TEST_SEEDS.
    for (const uint32_t seed : TestSeeds({20261213u})) {
        std::mt19937 random(AnnouncedSeed(seed));
        for (int run = 0; run < 50; ++run) {
            int channel[2];
            ASSERT_EQ(pipe(channel), 0);
            const pid_t child = fork();
            if (child == 0) {
                close(channel[0]);
                // The seed is drawn from the child's copy of the generator; the parent's own
                // advances once per run, for the sleep.
                RunChild(channel[1], expected, uint32_t(random()));
            }
            // Without this the parent would hold a write end itself, and the draining loop would
            // never see the end of the pipe.
            close(channel[1]);
            Report report{};
            // Blocks until the child has opened the account, so the kill falls among the changes
            // and not in the opening.
            ASSERT_EQ(read(channel[0], &report, sizeof report), ssize_t(sizeof report));
            ASSERT_EQ(report.kind, 'O');
            usleep(useconds_t(random() % 3000));
            kill(child, SIGKILL);
            int status = 0;
            // Once the child is reaped no further report can arrive, and the account is no longer
            // open there.
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status))
                << "run " << run << " ended by itself with " << WEXITSTATUS(status);

            bool inFlight = false;
            int32_t inFlightPosition = 0;
            double inFlightAmount = 0.0;
            while (read(channel[0], &report, sizeof report) == ssize_t(sizeof report)) {
                // The last report decides: ending on 'I' leaves a change in flight, ending on 'D'
                // or with no change leaves none.
                inFlight = report.kind == 'I';
                inFlightPosition = report.position;
                inFlightAmount = report.amount;
                if (report.kind == 'D')
                    expected[report.position] = {report.number, report.amount, report.splitCount};
            }
            close(channel[0]);

            CPScriptedDialogServices dialogs;
            dialogs.AnswerYes();
            std::unique_ptr<VRLWinCompte> compte;
            ASSERT_NO_THROW(compte = Open()) << "run " << run;
            const size_t questions = dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size();
            // A repair may be offered once at most, and only when a change was cut off.
            EXPECT_LE(questions, 1u);
            EXPECT_TRUE(questions == 0 || inFlight) << "run " << run << ": damage without a change in flight";
            for (const auto& [position, wanted] : expected) {
                OperationRecord record;
                compte->GetOperationAt(position, record);
                // An add in flight has position -1 and matches no entry here; the count below
                // allows for it.
                if (inFlight && position == inFlightPosition) {
                    // A change in flight is there whole or not at all.
                    EXPECT_TRUE(record.amount == wanted.amount || record.amount == inFlightAmount)
                        << position;
                    continue;
                }
                EXPECT_EQ(record.header.flag, kBlockLive) << position;
                EXPECT_EQ(+record.header.number, +wanted.number) << position;
                EXPECT_EQ(+record.amount, +wanted.amount) << position;
                EXPECT_EQ(record.splitCount, wanted.splitCount) << position;
            }
            const size_t live = compte->GetOperationCount();
            EXPECT_GE(live, expected.size());
            // With 7 known operations and a change in flight, 7 or 8 may be live; otherwise
            // exactly 7.
            EXPECT_LE(live, expected.size() + (inFlight ? 1 : 0));
            // An add in flight that reached the file is kept as it stands: the next writer knows it.
            OperationRecord record;
            // A cut-off modification is also taken over with whichever amount the file holds, so
            // the next run compares against the real state.
            int32_t position = 0;
            for (bool more = compte->GetFirstOperation(record, position); more;
                 more = compte->GetNextOperation(record, position))
                if (expected.count(position) == 0 || position == inFlightPosition)
                    expected[position] = {record.header.number, record.amount, record.splitCount};
        }
    }
}

} // namespace
