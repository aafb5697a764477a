#pragma once

#include "tests/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>

namespace vededa::testing_support {

// Runs a program once, as a user would from a shell, in a given working
// directory, with stdout and stderr captured in files. A time limit turns a
// hang into a failed test (exit status 124) instead of a stalled suite. Large
// outputs stay on disk: outBytes() needs no read, out() reads them whole.
class ProcessRun {
public:
    static constexpr int kTimedOut = 124; // what timeout(1) exits with

    ProcessRun(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& workingDir, int timeLimitSeconds = 60)
    {
        std::string command = "cd " + quoted(workingDir.string()) + " && timeout " + std::to_string(timeLimitSeconds)
            + ' ' + quoted(program.string());
        for (const std::string& arg : args) {
            command += ' ';
            command += quoted(arg);
        }
        command += " >" + quoted(outFile().string()) + " 2>" + quoted(errFile().string()) + " </dev/null";
        const int status = std::system(command.c_str());
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int exitCode() const { return exitCode_; }
    std::string out() const { return readWhole(outFile()); }
    std::string err() const { return readWhole(errFile()); }
    std::uintmax_t outBytes() const { return std::filesystem::file_size(outFile()); }
    std::filesystem::path outFile() const { return capture_.path() / "out"; }
    std::filesystem::path errFile() const { return capture_.path() / "err"; }

private:
    static std::string quoted(std::string_view arg)
    {
        std::string text = "'";
        for (const char c : arg) {
            if (c == '\'')
                text += "'\\''";
            else
                text += c;
        }
        return text + "'";
    }

    static std::string readWhole(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir capture_;
    int exitCode_ = -1;
};

} // namespace vededa::testing_support
