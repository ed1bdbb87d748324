/*
 * The primitive code generator stacks five field pages in panel6_, with a code box below and four
 * command buttons. openKind finds the mode's index in tools::primitiveModes() and uses the
 * matching kPages row to pick the page, the line-page group and the panel height. readForm fills a
 * PrimitiveForm from the current mode's page only. "Создать код" passes that form to
 * tools::appendPrimitiveCode and appends the resulting lines to the code box. "Вставить в
 * редактор" copies the code box to the editor returned by targetEditor. lineStyle_ is set by the
 * line-style radio buttons and reset to 0 by a release on the line-type frame.
 */
#include "ui/tf_cad_primitive.h"

#include "ui/code_editor.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qtext.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// Per mode, in the order of tools::primitiveModes(): the page index, the group of the line page
// and the height of the upper panel.
struct PageOf {
    int page;
    int group;
    int height;
};
// The rows must match tools::primitiveModes() in count and order. Modes 0–2 share page 0 and
// select groups 0, 1 and 2 of it; a group of -1 leaves the line page's group alone. For example,
// mode 5 shows page 3 (linear_) at height 417.
const PageOf kPages[] = {{0, 0, 289},  {0, 1, 289},  {0, 2, 289}, {1, -1, 255},
                         {2, -1, 289}, {3, -1, 417}, {4, -1, 417}};

// Returns -1 for any text not in the list, including an empty mode_ before the first openKind.
int modeIndex(const QString& mode) {
    const auto& modes = tools::primitiveModes();
    for (size_t i = 0; i < modes.size(); ++i)
        if (toQ(modes[i]) == mode) return int(i);
    return -1;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

} // namespace

TFCADPrimitive::TFCADPrimitive(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FCADPrimitive"));
    setWindowTitle(QStringLiteral("Генератор кода примитивов"));
    setAccessibleName(windowTitle());
    // A default-constructed form gives every page its starting field values.
    const tools::PrimitiveForm initial;
    buildLinePage(line_, initial);
    buildTextPage(text_, initial);
    buildRoughnessPage(roughness_, initial);
    buildLinearPage(linear_, initial);
    buildAngularPage(angular_, initial);
    pages_ = new QStackedWidget;
    // The order of addWidget fixes the stack indices 0–4 that kPages.page refers to.
    for (QWidget* page :
         {line_.panel, text_.panel, roughness_.panel, linear_.panel, angular_.panel})
        pages_->addWidget(page);
    panel6_ = new QWidget;
    panel6_->setObjectName(QStringLiteral("Panel6"));
    auto* upper = new QVBoxLayout(panel6_);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(pages_);
    // Starts at the first mode's height until openKind picks another.
    panel6_->setFixedHeight(kPages[0].height);

    for (size_t i = 0; i < line_.styles.size(); ++i) {
        // lineStyleTags() is indexed in step with line_.styles, and a click stores that button's
        // tag.
        const int tag = lineStyleTags()[i];
        connect(line_.styles[i], &QRadioButton::clicked, this, [this, tag] { lineStyle_ = tag; });
    }
    // Watches the line-type frame so eventFilter sees clicks that land on the frame rather than on
    // a button.
    line_.lineTypes->installEventFilter(this);

    code_ = new CodeEditor(CodeEditor::Mode::Code);
    code_->setObjectName(QStringLiteral("SynEdit1"));
    code_->setAccessibleName(QStringLiteral("SynEdit1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel6_);
    layout->addWidget(code_, 1);
    layout->addWidget(buildButtons());
    resize(1060, 700);
}

QWidget* TFCADPrimitive::buildButtons() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* create = button("BitBtn1", QStringLiteral("Создать код"));
    QPushButton* copy = button("BitBtn2", QStringLiteral("Копировать в буфер"));
    QPushButton* insert = button("BitBtnInsert", QStringLiteral("Вставить в редактор"));
    QPushButton* clear = button("BitBtn4", QStringLiteral("Очистить"));
    connect(create, &QPushButton::clicked, this, &TFCADPrimitive::createCodeClick);
    connect(copy, &QPushButton::clicked, this, &TFCADPrimitive::copyClick);
    connect(insert, &QPushButton::clicked, this, &TFCADPrimitive::insertClick);
    connect(clear, &QPushButton::clicked, this, &TFCADPrimitive::clearClick);
    for (QPushButton* b : {create, copy, insert, clear})
        layout->addWidget(b);
    layout->addStretch();
    return row;
}

void TFCADPrimitive::openKind(const QString& kind) {
    mode_ = kind;
    // An unknown kind is still stored in mode_, but the page and height stay as they were, and the
    // window is shown anyway.
    const int k = modeIndex(kind);
    if (k >= 0) {
        const PageOf& p = kPages[k];
        pages_->setCurrentIndex(p.page);
        if (p.group >= 0) line_.groups->setCurrentIndex(p.group);
        panel6_->setFixedHeight(p.height);
    }
    show();
    raise();
    activateWindow();
}

int TFCADPrimitive::panelHeight() const {
    return panel6_->height();
}

QWidget* TFCADPrimitive::currentPage() const {
    return pages_->currentWidget();
}

bool TFCADPrimitive::event(QEvent* e) {
    // Every activation starts the roughness leader at "нет".
    if (e->type() == QEvent::WindowActivate) roughness_.leader->setCurrentIndex(0);
    return QWidget::event(e);
}

// A click on the frame of "Тип линии" itself, not on one of its buttons, sets the group's own
// Tag, 0; the checked button keeps its look.
bool TFCADPrimitive::eventFilter(QObject* watched, QEvent* e) {
    // Returning the base result lets the release reach the frame normally.
    if (watched == line_.lineTypes && e->type() == QEvent::MouseButtonRelease) lineStyle_ = 0;
    return QWidget::eventFilter(watched, e);
}

tools::PrimitiveForm TFCADPrimitive::readForm() const {
    tools::PrimitiveForm form;
    form.mode = fromQ(mode_);
    form.lineStyle = unsigned(lineStyle_);
    // The cases follow the kPages rows. Any other index, such as -1, leaves only mode and
    // lineStyle in the form.
    switch (modeIndex(mode_)) {
    case 0:
    case 1:
    case 2:
        readLinePage(line_, form);
        break;
    case 3:
        readTextPage(text_, form);
        break;
    case 4:
        readRoughnessPage(roughness_, form);
        break;
    case 5:
        readLinearPage(linear_, form);
        break;
    case 6:
        readAngularPage(angular_, form);
        break;
    default:
        break;
    }
    return form;
}

void TFCADPrimitive::appendCode(const StringList& lines) {
    if (lines.empty()) return;
    // Lines are added after the existing text. The caret moves to the start of the last line,
    // which is scrolled into view.
    code_->replaceLines(code_->lines() + toQ(lines));
    code_->setCaret(code_->lineCount() - 1, 0);
    code_->ensureLineVisible(code_->lineCount() - 1);
}

// "Создать код". A leader field that is no number stops the mark after its parameter line,
// which stays in the code box.
void TFCADPrimitive::createCodeClick() {
    StringList lines;
    try {
        const tools::PrimitiveForm form = readForm();
        try {
            // On any exception, the lines written so far are appended first and the exception is
            // rethrown for the outer handler to report. Exceptions from readForm skip the append
            // entirely.
            tools::appendPrimitiveCode(form, lines);
        } catch (...) {
            appendCode(lines);
            throw;
        }
        appendCode(lines);
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
    }
}

void TFCADPrimitive::copyClick() {
    // Copies the whole code box and leaves it all selected.
    code_->selectAll();
    code_->copy();
}

void TFCADPrimitive::clearClick() {
    code_->setLines({});
}

// The lines go in at the caret of the code editor's active tab, starting a line of their own.
void TFCADPrimitive::insertClick() {
    CodeEditor* target = targetEditor ? targetEditor() : nullptr;
    if (!target) {
        dialogs().message(this, QStringLiteral("Редактор кода не открыт"));
        return;
    }
    const QStringList lines = code_->lines();
    if (lines.isEmpty()) return;
    // The text gets a trailing newline, plus a leading one when the caret is not at column 0. For
    // lines "a" and "b" at column 3, it inserts "\na\nb\n".
    QString text = lines.join(QChar('\n')) + QChar('\n');
    if (target->caretColumn() > 0) text.prepend(QChar('\n'));
    target->insertText(text);
    // Optional; called only after a real insertion.
    if (afterInsert) afterInsert();
}

} // namespace qm
