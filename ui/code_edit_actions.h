// The code editor's tool bar, main menu and "Графика" palette: every command with its hint.
#pragma once

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QTabWidget;
class QWidget;

namespace qm {

struct CodeEditActions {
    // Tool bar, left to right.
    QAction* save = nullptr;     // "Сохранить код", disabled
    QAction* saveAll = nullptr;  // "Сохранить все"
    QAction* run = nullptr;      // "Run"
    QAction* stop = nullptr;     // "Стоп": enabled while a run goes on
    QAction* stepInto = nullptr; // "Шаг с заходом", disabled
    QAction* stepOver = nullptr; // "Шаг без захода", disabled
    QAction* results = nullptr;  // "Окна результата", a toggle
    QAction* mainForm = nullptr; // "Основная форма"
    QAction* undo = nullptr;     // "Отменить вод"
    QAction* redo = nullptr;     // "Вернуть ввод"
    QAction* find = nullptr;     // no hint
    // Main menu, all disabled.
    QMenu* fileMenu = nullptr;
    QMenu* editorMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* optionsMenu = nullptr;
    QAction* menuOpen = nullptr;
    QAction* menuSave = nullptr;
    QAction* menuSaveAll = nullptr;
    // The "Графика" page: segment, circle, arc, text, linear dimension, two without action,
    // angular dimension, roughness.
    std::array<QAction*, 9> primitives{};
};

// The kind text each primitive button hands to the primitive code generator; empty for the two
// buttons without action.
const char* primitiveKind(int button);

// Builds the tool bar and the menu of `window`.
CodeEditActions buildCodeEditActions(QMainWindow* window);
// The palette pages "Графика", "Технология" and "Структуры"; fills `actions.primitives`.
QTabWidget* buildPalette(CodeEditActions& actions, QWidget* parent);

} // namespace qm
