#include "app/Application.h"
#include "app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    app::LaunchOptions options;
    if (std::optional<int> exitCode = app::CommandLine::Parse(argc, argv, options, std::cout, std::cerr))
        return *exitCode;
    app::Application application(std::move(options));
    return application.Run();
}
