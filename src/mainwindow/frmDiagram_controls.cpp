// The main window, its controls: the menu tree, the two toolbars and the
// panel beside the canvas, as the window is designed before start-up runs.
#include "mainwindow/frmDiagram.h"

#include "common/widgets/ToolbarIcons.h"
#include "platform/canvas/view/CanvasScrollFrame.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One entry of a menu: an item, a separator (name nullptr) or a submenu
// (children non-null).
struct MenuEntry {
    // Becomes the action's object name and its key in m_menuItems, so it must be unique among all
    // menus. A null name marks a separator.
    const char* name;
    // Text in UTF-8, decoded when the item is made; it is not read for a separator.
    const char* caption;
};
// Stands for a separator because its name is null, which is the one thing fill in buildMenus
// tests.
const MenuEntry Separator = {nullptr, nullptr};

} // namespace

// The name is stored twice for two uses: as object name, by which setCommandEnabled looks for a
// handler, and as key in m_menuItems, which connectCommands walks through. Adding a name a second
// time would replace the first action in that table.
QAction* frmDiagram::addItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    m_menuItems.insert(name, action);
    return action;
}

// A null parent puts the menu on the menu bar, otherwise it becomes a submenu. What is registered
// is the menu's action, so that a whole menu can be hidden by name and keyHasCommand can get from
// the name to the menu's items.
QMenu* frmDiagram::addMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menuItems.insert(name, menu->menuAction());
    return menu;
}

// Has to run before buildToolbars and connectCommands, which look up the items made here by name.
// It connects no handlers itself.
void frmDiagram::buildMenus() {
    // Appends to what the menu already holds. A menu with a submenu in its middle is therefore
    // filled in several calls, with addMenu between them at the place where the submenu belongs.
    auto fill = [this](QMenu* menu, std::initializer_list<MenuEntry> entries) {
        for (const MenuEntry& e : entries) {
            if (!e.name)
                menu->addSeparator();
            else
                addItem(menu, QString::fromUtf8(e.name), QString::fromUtf8(e.caption));
        }
    };

    QMenu* file = addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("ファイル"));
    fill(file, {{"mnuFileNew", "新規作成"},
                {"mnuFileOpen", "開く..."},
                {"mnuFileSave", "保存..."},
                {"mnuFileSaveRename", "名前を変更して保存..."},
                {"mnuFileSaveAs", "別図面として保存..."},
                {"mnuFileClose", "閉じる"},
                Separator,
                {"mnuFileImport", "インポート..."}});
    // Added between two fills of the file menu, which places it after the import item and before
    // the next separator.
    QMenu* exportMenu = addMenu(file, QStringLiteral("mnuFileExport"), QStringLiteral("エクスポート"));
    fill(exportMenu, {{"mnuFileExportWord", "Word出力"}});
    fill(file, {Separator, {"mnuFileConfig", "環境設定..."}, Separator, {"mnuFileExit", "終了"}});

    QMenu* personMenu = addMenu(nullptr, QStringLiteral("mnuPerson"), QStringLiteral("人物"));
    fill(personMenu, {{"mnuPersonAdd", "人物追加..."},
                      {"mnuPersonEdit", "人物編集..."},
                      {"mnuPersonRelation", "関係編集..."},
                      {"mnuPersonInheritance", "相続情報入力..."},
                      {"mnuPersonDelete", "人物削除"},
                      Separator,
                      {"mnuPersonRenewRelationName", "続柄表記更新"},
                      Separator,
                      {"mnuPersonOffer", "申出人に指定"},
                      {"mnuPersonOfferRemove", "申出人解除"},
                      Separator,
                      {"mnuPersonCheck", "データチェック"},
                      Separator,
                      {"mnuPersonSearch", "検索..."}});
    // Shortcuts can be set once fill has registered the item, since MenuItem's result is used here
    // without a null test.
    MenuItem(QStringLiteral("mnuPersonSearch"))->setShortcut(QKeySequence(Qt::Key_F3));

    QMenu* map = addMenu(nullptr, QStringLiteral("mnuMap"), QStringLiteral("図面編集"));
    fill(map, {{"mnuMapPaper", "用紙設定..."},
               Separator,
               {"mnuMapSetHeader", "表題ページ 指定"},
               {"mnuMapSetFooter", "最終ページ 指定"},
               {"mnuMapNotPrint", "非印刷ページ 指定"},
               {"mnuMapMoveCreator", "作成者欄 移動"},
               Separator});
    // Kept in a member because the toolbar's AddFreeFigure key pops up this same menu.
    mnuMapFree = addMenu(map, QStringLiteral("mnuMapFree"), QStringLiteral("自由図形"));
    fill(mnuMapFree, {{"mnuMapFreeAddLine", "線追加"},
                      {"mnuMapFreeAddArrow", "矢印線追加"},
                      {"mnuMapFreeAddRect", "矩形追加"},
                      {"mnuMapFreeAddCircle", "円追加"},
                      {"mnuMapFreeAddText", "文字追加"},
                      {"mnuMapFreeAddMark", "打ち消しマーク追加"},
                      {"mnuMapFreeAddMarginInfo", "「以下余白」追加"},
                      Separator,
                      {"mnuMapZOrder0", "前面へ移動"},
                      {"mnuMapZOrder1", "背面へ移動"},
                      Separator,
                      {"mnuMapFreeDelete", "削除"}});
    QMenu* lineMenu = addMenu(map, QStringLiteral("mnuMapLine"), QStringLiteral("関係線"));
    fill(lineMenu, {{"mnuMapLineAddJoint", "節点追加"}, {"mnuMapLineDelJoint", "節点削除"}});
    // Only a statutory list has the "以下余白" text; opening, a new diagram
    // and the conversion show it for one.
    MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->setVisible(false);
    // Carries on with the map menu below its two submenus.
    fill(map, {Separator,
               {"mnuMapAutoLayout", "人物整列"},
               {"mnuMapRenewAttr", "属性更新"},
               Separator,
               {"mnuMapDirection", "縦書き・横書き 変更"},
               Separator,
               {"mnuMapConvInfo", "法定相続情報一覧図に変換"},
               Separator,
               {"mnuEditSelRect", "矩形選択"},
               {"mnuEditSelFree", "自由選択"},
               Separator,
               {"mnuMapUndo", "元に戻す"}});
    // The pair starts with rectangle selection on. Setting a check in code emits toggled but not
    // triggered, so no handler would run from this even if it were connected.
    MenuItem(QStringLiteral("mnuEditSelRect"))->setCheckable(true);
    MenuItem(QStringLiteral("mnuEditSelRect"))->setChecked(true);
    MenuItem(QStringLiteral("mnuEditSelFree"))->setCheckable(true);

    QMenu* view = addMenu(nullptr, QStringLiteral("mnuView"), QStringLiteral("図面表示"));
    fill(view, {{"mnuViewZoomIn", "拡大"},
                {"mnuViewZoomOut", "縮小"},
                {"mnuViewAll", "全体表示"},
                Separator,
                {"mnuViewGrid", "グリッド表示"},
                {"mnuViewSnap", "グリッドに吸着"}});
    // Both switches start unchecked here. They must be checkable, or the toolbar keys that copy
    // their state could not follow them.
    MenuItem(QStringLiteral("mnuViewGrid"))->setCheckable(true);
    MenuItem(QStringLiteral("mnuViewSnap"))->setCheckable(true);

    QMenu* info = addMenu(nullptr, QStringLiteral("mnuInfo"), QStringLiteral("情報"));
    fill(info, {{"mnuInfoPerson", "人物一覧..."}, {"mnuInfoInheritance", "相続情報..."}, {"mnuInfoChart", "年表..."}});

    QMenu* print = addMenu(nullptr, QStringLiteral("mnuPrint"), QStringLiteral("印刷"));
    fill(print, {{"mnuPrintDiagram", "相続関係説明図..."}});

    QMenu* special = addMenu(nullptr, QStringLiteral("mnuSp"), QStringLiteral("特殊処理"));
    fill(special, {{"mnuDebug", "プロパティ確認"},
                   {"mnuSpCheckRelation", "続柄確認"},
                   {"mnuSpLoadSetting", "図面再設定"},
                   {"mnuSpInheritance", "相続情報確認"},
                   {"mnuSpCheckLoop", "ループチェック"}});
    // Hides the whole menu through its action while its items stay registered, so their handlers
    // can still be connected.
    special->menuAction()->setVisible(false);

    // Kept in a member for the toolbar's Help key, which pops it up.
    mnuHelp = addMenu(nullptr, QStringLiteral("mnuHelp"), QStringLiteral("ヘルプ"));
    fill(mnuHelp, {{"mnuHelpIndex", "目次"},
                   {"mnuHelpDiagram", "相続図作成"},
                   {"mnuHelpDiagramScreen", "画面の説明"},
                   {"mnuHelpDiagramOperation", "図面表示操作"},
                   Separator,
                   {"mnuHelpVersion", "バージョン情報..."}});

    // The desktop's own keys for the standard commands, shown beside them in
    // the menus. A disabled item's key does nothing, so each key works
    // exactly while its item does.
    const struct {
        // Must be the name of an item made above, because the loop below uses the looked-up action
        // without testing it.
        const char* name;
        // A standard key and not a fixed combination, so the platform decides which keys it means.
        QKeySequence::StandardKey key;
    } standardKeys[] = {
        {"mnuFileNew", QKeySequence::New},         {"mnuFileOpen", QKeySequence::Open},
        {"mnuFileSave", QKeySequence::Save},       {"mnuFileClose", QKeySequence::Close},
        {"mnuPrintDiagram", QKeySequence::Print},  {"mnuFileExit", QKeySequence::Quit},
        {"mnuMapUndo", QKeySequence::Undo},        {"mnuViewZoomIn", QKeySequence::ZoomIn},
        {"mnuViewZoomOut", QKeySequence::ZoomOut},
    };
    // Setting the list instead of one shortcut gives a command all the bindings the platform has
    // for it, which may be several or none.
    for (const auto& item : standardKeys)
        MenuItem(QString::fromLatin1(item.name))->setShortcuts(item.key);
}

namespace {

// A main-toolbar button: its key, its tooltip, and the menu item whose
// command it runs (or the menu it pops up).
struct ToolbarButton {
    // Serves three purposes: it picks the icon, it is the key in the toolbar's hash, and it ends
    // the button's object name. It must be unique within its toolbar.
    const char* key;
    const char* tooltip;
    // Names a menu item, or a whole menu for the keys that pop one up. It is stored as the
    // button's data, from which enabling and clicks find the command.
    const char* control;
    // Puts a separator in front of this button, not after it.
    bool separatorBefore;
};

// The order here is the order on the bar. The PaperSetting entry, for example, adds a separator
// and then a button named Toolbar1_PaperSetting whose data is mnuMapPaper. Toolbar1_ButtonClick
// and the loop over checkable keys compare some of these keys as text, so a renamed key must be
// changed there too.
const ToolbarButton Toolbar1Buttons[] = {
    {"New", "新規作成", "mnuFileNew", false},
    {"Open", "データを開く", "mnuFileOpen", false},
    {"Save", "データを保存する", "mnuFileSave", false},
    {"Close", "データを閉じる", "mnuFileClose", false},
    {"PaperSetting", "用紙設定", "mnuMapPaper", true},
    {"FormPerson", "人物整列", "mnuMapAutoLayout", false},
    {"Import", "", "mnuFileImport", false},
    {"AddFreeFigure", "自由図形追加", "mnuMapFree", false},
    {"Undo", "戻す", "mnuMapUndo", false},
    {"ZoomIn", "拡大", "mnuViewZoomIn", true},
    {"ZoomOut", "縮小", "mnuViewZoomOut", false},
    {"ZoomAll", "全体表示", "mnuViewAll", false},
    {"Grid", "グリッド表示・非表示", "mnuViewGrid", true},
    {"Snap", "グリッドに吸着", "mnuViewSnap", false},
    {"SelRect", "", "mnuEditSelRect", true},
    {"SelFree", "", "mnuEditSelFree", false},
    {"Print", "印刷", "mnuPrintDiagram", true},
    {"Config", "環境設定", "mnuFileConfig", true},
    {"Help", "ヘルプ", "mnuHelp", false},
    {"Exit", "閉じる", "mnuFileExit", false},
};

// The person toolbar's keys, with a gap before "Del" and before "Check".
const ToolbarButton PersonButtons[] = {
    {"Add", "", "mnuPersonAdd", false},          {"Edit", "", "mnuPersonEdit", false},
    {"Relation", "", "mnuPersonRelation", false}, {"Inheritance", "", "mnuPersonInheritance", false},
    {"Del", "", "mnuPersonDelete", true},         {"Check", "", "mnuPersonCheck", true},
};

} // namespace

// Stands between two other steps: buildMenus must have run, as the checkable keys copy the state
// of their items, and buildPanels comes later, as it places tlbPerson in its layout.
void frmDiagram::buildToolbars() {
    // Each button keeps the control name of its menu item as its data.
    auto fill = [this](QToolBar* bar, const auto& buttons, QHash<QString, QAction*>& byKey) {
        // The title given at creation doubles as the object name and so as the prefix of the
        // button names, such as tlbPerson_Add.
        bar->setObjectName(bar->windowTitle());
        bar->setIconSize(QSize(24, 24));
        for (const ToolbarButton& b : buttons) {
            if (b.separatorBefore)
                bar->addSeparator();
            const QString key = QString::fromUtf8(b.key);
            // The action has no text, just an icon.
            QAction* button = bar->addAction(ToolbarIcon(key, style()), QString());
            button->setObjectName(bar->objectName() + QLatin1Char('_') + key);
            button->setToolTip(QString::fromUtf8(b.tooltip));
            // Data that is not empty is also how setCommandEnabled tells a toolbar button from a
            // menu item, so menu items must not be given any.
            button->setData(QString::fromUtf8(b.control));
            byKey.insert(key, button);
        }
    };

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    fill(Toolbar1, Toolbar1Buttons, m_toolbar1Buttons);
    // All keys of this bar go through Toolbar1_ButtonClick, even those that simply run a menu
    // item, because some of them need special treatment. The key is copied into the connection, as
    // the loop's variables are gone when a click comes.
    for (auto it = m_toolbar1Buttons.cbegin(); it != m_toolbar1Buttons.cend(); ++it) {
        const QString key = it.key();
        connect(it.value(), &QAction::triggered, this,
                [this, key] { guarded(QStringLiteral("Toolbar1_ButtonClick"), [this, key] { Toolbar1_ButtonClick(key); }); });
    }
    // The grid, snap and selection keys show their switches' state, whichever of menu
    // and key the user changes it with.
    for (const char* key : {"Grid", "Snap", "SelRect", "SelFree"}) {
        // The four names must be present in Toolbar1Buttons, since a missing one would give a null
        // button that is used at once.
        QAction* button = m_toolbar1Buttons.value(QString::fromUtf8(key));
        button->setCheckable(true);
        // The first state has to be copied, because toggled reports changes alone: SelRect starts
        // checked this way, as its item was checked in buildMenus.
        button->setChecked(MenuItem(button->data().toString())->isChecked());
        // This link runs from item to key. The other direction is handled in Toolbar1_ButtonClick.
        // There is no loop, as setChecked on the key does not emit triggered.
        connect(MenuItem(button->data().toString()), &QAction::toggled, button, &QAction::setChecked);
    }

    // Created without addToolBar, so it is not docked in the window's toolbar area; buildPanels
    // puts it at the top of the person panel.
    tlbPerson = new QToolBar(QStringLiteral("tlbPerson"), this);
    fill(tlbPerson, PersonButtons, m_personButtons);
    // The const view keeps the loop from detaching the hash, which would copy it if it were
    // shared.
    for (QAction* button : std::as_const(m_personButtons)) {
        const QString control = button->data().toString();
        // Triggers the menu item instead of calling the handler, so the command runs through the
        // connection and guard made in connectCommands.
        connect(button, &QAction::triggered, this, [this, control] {
            if (QAction* item = MenuItem(control))
                item->trigger();
        });
    }
}

namespace {

// The menu commands built so far, by control name. An item missing here has
// no command yet and stays disabled, and so does every toolbar key for it.
struct CommandEntry {
    // Has to match an item made in buildMenus, since the item found by this name is used as the
    // sender of a connection.
    const char* name;
    // A member of the window without arguments; a handler for a checkable item reads the check
    // from the item itself.
    void (frmDiagram::*handler)();
};

// The one place that ties menu names to handlers. A new command needs its entry here, and the
// toolbar keys that name the same item then gain it too.
const CommandEntry Commands[] = {
    {"mnuFileNew", &frmDiagram::mnuFileNew_Click},
    {"mnuFileOpen", &frmDiagram::mnuFileOpen_Click},
    {"mnuFileSave", &frmDiagram::mnuFileSave_Click},
    {"mnuFileSaveRename", &frmDiagram::mnuFileSaveRename_Click},
    {"mnuFileSaveAs", &frmDiagram::mnuFileSaveAs_Click},
    {"mnuFileClose", &frmDiagram::mnuFileClose_Click},
    {"mnuFileImport", &frmDiagram::mnuFileImport_Click},
    {"mnuFileExportWord", &frmDiagram::mnuFileExportWord_Click},
    {"mnuFileExit", &frmDiagram::mnuFileExit_Click},
    {"mnuPersonAdd", &frmDiagram::mnuPersonAdd_Click},
    {"mnuPersonEdit", &frmDiagram::mnuPersonEdit_Click},
    {"mnuPersonDelete", &frmDiagram::mnuPersonDelete_Click},
    {"mnuPersonOffer", &frmDiagram::mnuPersonOffer_Click},
    {"mnuPersonOfferRemove", &frmDiagram::mnuPersonOfferRemove_Click},
    {"mnuPersonInheritance", &frmDiagram::mnuPersonInheritance_Click},
    {"mnuPersonRelation", &frmDiagram::mnuPersonRelation_Click},
    {"mnuPersonRenewRelationName", &frmDiagram::mnuPersonRenewRelationName_Click},
    {"mnuPersonSearch", &frmDiagram::mnuPersonSearch_Click},
    {"mnuPersonCheck", &frmDiagram::mnuPersonCheck_Click},
    {"mnuInfoInheritance", &frmDiagram::mnuInfoInheritance_Click},
    {"mnuInfoPerson", &frmDiagram::mnuInfoPerson_Click},
    {"mnuInfoChart", &frmDiagram::mnuInfoChart_Click},
    {"mnuHelpVersion", &frmDiagram::mnuHelpVersion_Click},
    {"mnuPrintDiagram", &frmDiagram::mnuPrintDiagram_Click},
    {"mnuViewAll", &frmDiagram::mnuViewAll_Click},
    {"mnuViewZoomIn", &frmDiagram::mnuViewZoomIn_Click},
    {"mnuViewZoomOut", &frmDiagram::mnuViewZoomOut_Click},
    {"mnuViewGrid", &frmDiagram::mnuViewGrid_Click},
    {"mnuViewSnap", &frmDiagram::mnuViewSnap_Click},
    {"mnuMapAutoLayout", &frmDiagram::mnuMapAutoLayout_Click},
    {"mnuMapConvInfo", &frmDiagram::mnuMapConvInfo_Click},
    {"mnuMapDirection", &frmDiagram::mnuMapDirection_Click},
    {"mnuMapUndo", &frmDiagram::mnuMapUndo_Click},
    {"mnuMapZOrder0", &frmDiagram::mnuMapZOrder0_Click},
    {"mnuMapZOrder1", &frmDiagram::mnuMapZOrder1_Click},
    {"mnuMapSetHeader", &frmDiagram::mnuMapSetHeader_Click},
    {"mnuMapSetFooter", &frmDiagram::mnuMapSetFooter_Click},
    {"mnuMapNotPrint", &frmDiagram::mnuMapNotPrint_Click},
    {"mnuMapMoveCreator", &frmDiagram::mnuMapMoveCreator_Click},
    {"mnuMapRenewAttr", &frmDiagram::mnuMapRenewAttr_Click},
    {"mnuMapFreeAddLine", &frmDiagram::mnuMapFreeAddLine_Click},
    {"mnuMapFreeAddArrow", &frmDiagram::mnuMapFreeAddArrow_Click},
    {"mnuMapFreeAddRect", &frmDiagram::mnuMapFreeAddRect_Click},
    {"mnuMapFreeAddCircle", &frmDiagram::mnuMapFreeAddCircle_Click},
    {"mnuMapFreeAddText", &frmDiagram::mnuMapFreeAddText_Click},
    {"mnuMapFreeAddMark", &frmDiagram::mnuMapFreeAddMark_Click},
    {"mnuMapFreeAddMarginInfo", &frmDiagram::mnuMapFreeAddMarginInfo_Click},
    {"mnuMapFreeDelete", &frmDiagram::mnuMapFreeDelete_Click},
    {"mnuMapLineAddJoint", &frmDiagram::mnuMapLineAddJoint_Click},
    {"mnuMapLineDelJoint", &frmDiagram::mnuMapLineDelJoint_Click},
    {"mnuMapPaper", &frmDiagram::mnuMapPaper_Click},
    {"mnuFileConfig", &frmDiagram::mnuFileConfig_Click},
    {"mnuDebug", &frmDiagram::mnuDebug_Click},
    {"mnuEditSelRect", &frmDiagram::mnuEditSelRect_Click},
    {"mnuEditSelFree", &frmDiagram::mnuEditSelFree_Click},
    {"mnuSpCheckRelation", &frmDiagram::mnuSpCheckRelation_Click},
    {"mnuSpLoadSetting", &frmDiagram::mnuSpLoadSetting_Click},
    {"mnuSpInheritance", &frmDiagram::mnuSpInheritance_Click},
    {"mnuSpCheckLoop", &frmDiagram::mnuSpCheckLoop_Click},
    {"mnuHelpIndex", &frmDiagram::mnuHelpIndex_Click},
    {"mnuHelpDiagram", &frmDiagram::mnuHelpDiagram_Click},
    {"mnuHelpDiagramScreen", &frmDiagram::mnuHelpDiagramScreen_Click},
    {"mnuHelpDiagramOperation", &frmDiagram::mnuHelpDiagramOperation_Click},
};

} // namespace

// Runs after the menus and toolbars are built. The handlers are all recorded first, and the loops
// at the end then settle which items and keys may be enabled, since that depends on the handlers
// known by then.
void frmDiagram::connectCommands() {
    for (const CommandEntry& command : Commands) {
        const QString name = QString::fromUtf8(command.name);
        const Handler handler = command.handler;
        m_handlers.insert(name, handler);
        QAction* item = MenuItem(name);
        // A checkable item has flipped its own check before this runs; the
        // handler decides the check from the state the user saw.
        connect(item, &QAction::triggered, this, [this, item, name, handler](bool blnChecked) {
            // With the grid off, a click turns the item on and passes true; this sets it back to
            // off, so the handler finds the state from before the click. A toolbar key linked by
            // toggled goes back along with it.
            if (item->isCheckable())
                item->setChecked(!blnChecked);
            // The name given to the guard is the item's name plus a suffix, such as
            // mnuFileNew_Click.
            guarded(name + QStringLiteral("_Click"), [this, handler] { (this->*handler)(); });
        });
    }
    // Items without a command are off from the start, whatever is open. A
    // hidden item (the special menu, shown only in debug mode) reads as
    // disabled while hidden; it keeps its command for when it is shown.
    for (auto it = m_menuItems.cbegin(); it != m_menuItems.cend(); ++it)
        setCommandEnabled(it.value(), it.value()->isEnabled() || !it.value()->isVisible());
    // Passing the present state keeps a key that is already off from being turned on; a key that
    // is on stays so if its command exists.
    for (QAction* key : std::as_const(m_toolbar1Buttons))
        setCommandEnabled(key, key->isEnabled());
    for (QAction* key : std::as_const(m_personButtons))
        setCommandEnabled(key, key->isEnabled());
}

// Works from the control name in the key's data. An ordinary key such as New asks for the handler
// of mnuFileNew, while AddFreeFigure names a menu and is judged by that menu's items.
bool frmDiagram::keyHasCommand(const QAction* key) const {
    const QString control = key->data().toString();
    // A key that pops up a menu has a command while any item of it has one.
    if (const QAction* menuAction = MenuItem(control); menuAction && menuAction->menu()) {
        // Looks at the menu's direct entries, not into submenus. One entry with a handler is
        // enough.
        for (const QAction* item : menuAction->menu()->actions())
            if (HasHandler(item->objectName()))
                return true;
        // Ends here so that the menu's own name is not looked up as if it were a command.
        return false;
    }
    return HasHandler(control);
}

// Callers pass what the state of the diagram allows, and this adds the condition that a command
// exists. Enabling should go through here, as a direct setEnabled(true) could switch on an item
// that does nothing. A null action is ignored.
void frmDiagram::setCommandEnabled(QAction* action, bool blnEnabled) {
    if (!action)
        return;
    // A toolbar key carries the control name of its item as its data; a
    // whole menu opens whatever its items can do.
    bool hasCommand = true;
    // The data is tested first, so a toolbar key is judged by the item it names and not by its own
    // object name. An action that has a menu keeps the true from above, and a plain item is looked
    // up by its object name.
    if (!action->data().toString().isEmpty())
        hasCommand = keyHasCommand(action);
    else if (!action->menu())
        hasCommand = HasHandler(action->objectName());
    // Both must hold: a request to enable an item without a handler leaves it disabled, and a
    // request to disable is followed in any case.
    action->setEnabled(blnEnabled && hasCommand);
}

// Called after Qt has already flipped a checkable key, so the cases below first have to decide
// whether the key or the menu item holds the state to go by. An unknown key does nothing.
void frmDiagram::Toolbar1_ButtonClick(const QString& strKey) {
    QAction* button = m_toolbar1Buttons.value(strKey);
    if (!button)
        return;
    const QString control = button->data().toString();
    if (strKey == QLatin1String("AddFreeFigure") || strKey == QLatin1String("Help")) {
        QMenu* menu = strKey == QLatin1String("Help") ? mnuHelp : mnuMapFree;
        // The popup does not wait for a choice. The chosen item later emits its own triggered
        // signal and runs its command from there.
        menu->popup(QCursor::pos());
        return;
    }
    // The key has already flipped itself: snapping takes the key's state
    // without its menu command, the grid's command flips both from the
    // menu's state.
    if (strKey == QLatin1String("Snap")) {
        // Setting the check emits toggled but not triggered, so mnuViewSnap_Click does not run.
        // The link back to the key then sets the state it already has.
        MenuItem(control)->setChecked(button->isChecked());
        return;
    }
    if (strKey == QLatin1String("Grid")) {
        // Undoes the key's own flip. The handler is then called directly, starting with key and
        // item alike, and without the check handling that connectCommands does for a click in the
        // menu.
        button->setChecked(MenuItem(control)->isChecked());
        mnuViewGrid_Click();
        return;
    }
    // Of the checkable keys just SelRect and SelFree get this far. Clicking SelFree while it is on
    // turns the key off; the item is set to on, the trigger turns it off, connectCommands restores
    // it, and the handler leaves it on. The toggled link brings the key back on with it.
    if (QAction* item = MenuItem(control)) {
        // The key has already flipped its own state; the menu command flips
        // the switch from the state before, so both end alike.
        if (item->isCheckable() && button->isCheckable())
            item->setChecked(!button->isChecked());
        item->trigger();
    }
}

// Needs tlbPerson from buildToolbars and creates VDStd1, so buildNavigation and connectCanvas have
// to come after it. The widgets get parents as they are made, so Qt deletes them with the window.
void frmDiagram::buildPanels() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);

    auto* side = new QWidget(central);
    side->setObjectName(QStringLiteral("fraPerson"));
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(2);
    // Adding the toolbar to this layout moves it from the window to the side panel as its parent.
    sideLayout->addWidget(tlbPerson);

    vsfgPerson = new GridControl(side);
    vsfgPerson->setObjectName(QStringLiteral("vsfgPerson"));
    // The grid has stretch 3 and the memo below has 2, so they share the spare height in that
    // ratio: of 500 spare pixels the grid gets about 300 and the memo about 200, as far as their
    // size limits allow.
    sideLayout->addWidget(vsfgPerson, 3);

    auto* orderRow = new QHBoxLayout();
    // Index 0 is the up button and index 1 the down button, and their object names end in the same
    // digits.
    cmdPersonOrder[0] = new QPushButton(QStringLiteral("▲"), side);
    cmdPersonOrder[1] = new QPushButton(QStringLiteral("▼"), side);
    cmdSearchPerson = new QPushButton(ToolbarIcon(QStringLiteral("Search"), style()), QString(), side);
    cmdPersonOrder[0]->setObjectName(QStringLiteral("cmdPersonOrder0"));
    cmdPersonOrder[1]->setObjectName(QStringLiteral("cmdPersonOrder1"));
    cmdSearchPerson->setObjectName(QStringLiteral("cmdSearchPerson"));
    orderRow->addWidget(cmdPersonOrder[0]);
    orderRow->addWidget(cmdPersonOrder[1]);
    // The stretch keeps the order buttons at the left and pushes the search button to the right
    // edge.
    orderRow->addStretch(1);
    orderRow->addWidget(cmdSearchPerson);
    sideLayout->addLayout(orderRow);

    txtMemo = new QPlainTextEdit(side);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    sideLayout->addWidget(txtMemo, 2);

    cmbState = new QComboBox(side);
    cmbState->setObjectName(QStringLiteral("cmbState"));
    sideLayout->addWidget(cmbState);

    lblCoor = new QLabel(side);
    lblCoor->setObjectName(QStringLiteral("lblCoor"));
    // Hidden from the start and so takes no room in the panel; showCoordinates can still set its
    // text.
    lblCoor->setVisible(false);
    sideLayout->addWidget(lblCoor);

    // The person panel keeps the width of the grid's visible columns.
    side->setFixedWidth(300);
    // Added without a stretch and with a fixed width, so widening the window gives all the extra
    // room to the canvas.
    layout->addWidget(side);

    VDStd1 = new CanvasView(central);
    VDStd1->setObjectName(QStringLiteral("VDStd1"));
    // The frame goes into the layout in place of the canvas, which is handed to it here.
    auto* canvasFrame = new CanvasScrollFrame(VDStd1, central);
    canvasFrame->setObjectName(QStringLiteral("fraCanvasScroll"));
    layout->addWidget(canvasFrame, 1);
    // The window takes ownership of the central widget, and with it of the panel and the canvas
    // frame.
    setCentralWidget(central);
}
