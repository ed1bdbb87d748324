// Command dispatch and the output commands.
#include "interp/convert.h"
#include "interp/eval.h"
#include "interp/executor.h"
#include "interp/limits.h"
#include "text/cp1251.h"

namespace qm {
namespace {

// The value as output text; a number gets "." back where the user's separator is ",".
std::string outputText(CCompil& st, const std::string& argText) {
    CParamVar v = evaluateExpression(st, argText);
    std::string text = toText(v.value, st.decimalSeparator);
    if (v.type == Kind::Number) {
        size_t comma = text.find(',');
        if (comma != std::string::npos) text[comma] = '.';
    }
    return text;
}

// The panels keep what a run writes: it counts against the run's memory.
void appendToLastLine(CCompil& st, PanelId id, const std::string& text) {
    StringList& panel = st.host().panel(id);
    st.memory.take(text.size() + (panel.empty() ? sizeof(std::string) : 0));
    if (panel.empty()) panel.emplace_back();
    panel.back() += text;
    st.host().panelChanged(id);
}

void addLine(CCompil& st, PanelId id, const std::string& text) {
    st.memory.take(text.size() + sizeof(std::string));
    st.host().panel(id).push_back(text);
    st.host().panelChanged(id);
}

} // namespace

void executeCommand(CCompil& st, const std::string& name, const std::string& argText) {
    if (name == "PRINT") return appendToLastLine(st, PanelId::Text, outputText(st, argText));
    if (name == "PRINTF") return addLine(st, PanelId::Text, outputText(st, argText));
    if (name == "PRINT_T") return appendToLastLine(st, PanelId::Technical, outputText(st, argText));
    if (name == "PRINTF_T") return addLine(st, PanelId::Technical, outputText(st, argText));
    if (name == "SHOWMESSAGE") return st.host().showMessage(outputText(st, argText));
    // SQL and KS commands: their subsystems install them; a name without a handler does nothing.
    if (const auto* fn = st.command(name)) (*fn)(st, argText);
}

} // namespace qm
