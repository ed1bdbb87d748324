// The primitive code generator window: one page per kind of primitive, and a code box that
// collects the script lines "Создать код" writes from the page's fields.
#pragma once

#include "ui/cad_primitive_pages.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace qm {

class CodeEditor;

class TFCADPrimitive : public QWidget {
    Q_OBJECT
  public:
    explicit TFCADPrimitive(QWidget* parent = nullptr);

    // The code editor's "Графика" buttons: the page of `kind` ("отрезок", ..., "угловой размер")
    // in front, the upper panel at that page's height, the window shown. The fields keep what
    // the user typed.
    void openKind(const QString& kind);

    QString mode() const { return mode_; }
    int lineStyle() const { return lineStyle_; }
    int panelHeight() const;
    QWidget* currentPage() const;
    CodeEditor* codeBox() const { return code_; }

    // Where "Вставить в редактор" writes: the code editor's active tab while the code editor is
    // open, else nullptr. `afterInsert` brings the code editor to the front.
    std::function<CodeEditor*()> targetEditor;
    std::function<void()> afterInsert;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildButtons();
    tools::PrimitiveForm readForm() const;
    void appendCode(const StringList& lines);

    // Commands.
    void createCodeClick();
    void copyClick();
    void clearClick();
    void insertClick();

    QString mode_;
    int lineStyle_ = 1;
    QWidget* panel6_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    LinePage line_;
    TextPage text_;
    RoughnessPage roughness_;
    LinearPage linear_;
    AngularPage angular_;
    CodeEditor* code_ = nullptr;
};

} // namespace qm
