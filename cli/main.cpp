#include <iostream>

#include "batch_run.h"
#include "grading.h"
#include "utf8_io.h"

int main(int argc, char** argv) {
    using namespace zynt;
    const Utf8Console console;
    const ParsedArguments parsed = ParseArguments(Utf8Arguments(argc, argv));
    switch (parsed.request) {
        case Request::Help:
            std::cout << HelpText();
            return 0;
        case Request::Version:
            std::cout << "zynt-run (ZYNT) " ZYNT_VERSION "\n";
            return 0;
        case Request::BadUsage:
            std::cerr << "zynt-run: " << parsed.error << '\n' << UsageLine(parsed.grading) << '\n';
            return ToInt(ExitStatus::BadUsage);
        case Request::Run:
            return ToInt(RunFile(parsed.options, std::cout, std::cerr));
        case Request::Grade:
            return ToInt(GradeFiles(parsed.grade, std::cout, std::cerr));
    }
    return ToInt(ExitStatus::BadUsage);
}
