#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cases_file.h"
#include "task_check.h"
#include "workspace.h"

namespace zynt::web {

// The page's check window: the chosen task and the last check of the
// session's program, as JSON for the page to draw.
class PageCheck {
public:
    explicit PageCheck(Workspace& work) : m_work(work) {}

    // The window's fixed words and the built-in tasks' titles.
    static std::string setupJson();
    // A built-in task by its place in the list, or none (-1).
    std::string chooseBuiltInJson(int index);
    // A cases file the picker read.
    std::string chooseFileJson(std::string_view bytes);
    // "Проверить": the statement, the table and the summary.
    std::string checkJson();
    // A failed case run in the windows: {started, note}.
    std::string replayJson(int row);

private:
    std::string chosenJson();

    Workspace& m_work;
    std::optional<CasesFile> m_task;
    TaskCheck m_check;
};

}  // namespace zynt::web
