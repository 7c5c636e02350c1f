#include "page_check.h"

#include "built_in_tasks.h"
#include "check_table.h"
#include "check_texts.h"
#include "json_out.h"

namespace zynt::web {
namespace {

JsonOut& Strings(JsonOut& json, std::string_view name, const std::vector<std::string>& texts) {
    json.key(name).beginArray();
    for (const std::string& text : texts) json.value(text);
    return json.endArray();
}

}  // namespace

std::string PageCheck::setupJson() {
    namespace l = layout;
    JsonOut json;
    json.beginObject()
        .field("caption", l::kCheckCaption)
        .field("button", l::kCheckButton)
        .field("key", l::kCheckKey)
        .field("tip", l::kCheckTip)
        .field("taskLabel", l::kTaskLabel)
        .field("taskListName", l::kTaskListName)
        .field("noTask", l::kNoTask)
        .field("chooseTask", l::kChooseTask)
        .field("fileButton", l::kTaskFileButton)
        .field("fileTip", l::kTaskFileTip)
        .field("fromFile", l::kTaskFromFile)
        .field("statementName", l::kStatementName)
        .field("casesName", l::kCasesName)
        .field("whyName", l::kWhyName)
        .field("hint", l::kReplayHint)
        .field("notChecked", l::kNotChecked);
    json.key("tasks").beginArray();
    for (const BuiltInTask& task : BuiltInTasks()) json.value(TaskTitle(task));
    json.endArray();
    return json.endObject().take();
}

std::string PageCheck::chooseBuiltInJson(int index) {
    const auto tasks = BuiltInTasks();
    if (index >= 0 && index < int(tasks.size()))
        m_task = ReadTask(tasks[std::size_t(index)].cases);
    else
        m_task.reset();
    return chosenJson();
}

std::string PageCheck::chooseFileJson(std::string_view bytes) {
    m_task = ReadTask(bytes);
    return chosenJson();
}

std::string PageCheck::chosenJson() {
    m_check = {};
    JsonOut json;
    json.beginObject();
    Strings(json, "statement", m_task ? m_task->statement : std::vector<std::string>{});
    // A cases file that cannot be read says so at once.
    std::string error;
    if (m_task && !m_task->error.empty()) error = CheckSummary(CheckTask(m_work.machine(), *m_task));
    return json.field("error", error).endObject().take();
}

std::string PageCheck::checkJson() {
    JsonOut json;
    json.beginObject().field("chosen", m_task.has_value());
    if (!m_task) return json.endObject().take();
    m_check = CheckTask(m_work.machine(), *m_task);
    json.field("summary", CheckSummary(m_check));
    Strings(json, "heads", CheckHeads(m_check));
    json.key("rows").beginArray();
    for (const CheckRow& row : m_check.rows) {
        json.beginObject()
            .field("passed", row.passed)
            .field("gotBefore", row.gotBefore)
            .field("gotWrong", row.gotWrong)
            .field("gotAfter", row.gotAfter)
            .field("why", row.why)
            .field("description", RowDescription(m_check, row));
        Strings(json, "cells", CheckCells(m_check, row));
        if (row.pauseTick) json.field("pauseTick", std::int64_t(*row.pauseTick));
        json.endObject();
    }
    json.endArray();
    return json.endObject().take();
}

std::string PageCheck::replayJson(int row) {
    if (row < 0 || row >= int(m_check.rows.size())) return JsonOut().null().take();
    const ReplayAnswer answer =
        ReplayCase(m_work.machine(), m_work.control(), m_check, std::size_t(row));
    return JsonOut()
        .beginObject()
        .field("started", answer == ReplayAnswer::Started)
        .field("note", ReplayText(answer, m_check.rows[std::size_t(row)],
                                  m_work.machine().ClockCount))
        .endObject()
        .take();
}

}  // namespace zynt::web
