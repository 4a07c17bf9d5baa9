#include "folders/frmDgSelData.h"

#include "common/modQuorvane_text.h"
#include "document/DataIni.h"
#include "document/DiagramFolder.h"
#include "document/modQuorvane_datalist.h"
#include "folders/frmDgSaveName.h"
#include "folders/frmDgSearchPersonMap.h"
#include "model/CCalendar.h"
#include "platform/core/RuntimeError.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/FormKit.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace {

// Columns of the list; the folder is the row's key, the kana its sort key.
enum Column { ColFolder, ColKana, ColName, ColStatus, ColType, ColCount };
const QString DamagedMark = QStringLiteral("（設定ファイルが壊れているため開けません）");

// The data rows that fill the list's first screen: SetDefault scrolls the
// chosen row down to the last of them.
constexpr int kRowsAboveDefault = 9;

void warn(QWidget* parent, const QString& text, const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title, 1, parent);
}

// Moves a diagram folder out of the group folder, then removes it. A folder
// that cannot be moved out stays whole and listed (false); once moved out it
// is no longer a diagram, so removing what is left cannot leave a
// half-deleted diagram behind, and what a failure or a crash leaves of it
// the next start removes. The name must be a direct child of the group
// folder; a link is moved and removed itself, never followed.
bool deleteDiagramFolder(const QString& groupFolder, const QString& folder) {
    if (folder.isEmpty() || folder == QLatin1String(".") || folder == QLatin1String("..") ||
        folder.contains(QLatin1Char('/')))
        return false;
    const QString groupPath = QDir::cleanPath(QFileInfo(groupFolder).absoluteFilePath());
    const QString path = groupPath + QLatin1Char('/') + folder;
    const QFileInfo entry(path);
    if (entry.absolutePath() != groupPath || !(entry.isSymLink() || entry.isDir()))
        return false;

    QString aside;
    for (int n = 1;; ++n) {
        aside = DiagramFolder::DeletionAsidePath(groupPath, folder, n);
        const QFileInfo taken(aside);
        if (!taken.exists() && !taken.isSymLink())
            break;
    }
    if (!QDir().rename(path, aside))
        return false;
    if (QFileInfo(aside).isSymLink())
        QFile::remove(aside);
    else
        QDir(aside).removeRecursively();
    return true;
}

// The era table never changes, so the person search can have a calendar of
// its own instead of reaching into the main window's.
const CCalendar& calendar() {
    static const CCalendar eras;
    return eras;
}

} // namespace

frmDgSelData::frmDgSelData(QWidget* parent) : OkForm(parent) {
    setWindowTitle(QStringLiteral("図面選択"));
    vsfgData = FormKit::named(new GridControl(this), "vsfgData");
    cmdSelPerson = FormKit::pushButton(QStringLiteral("検索..."), this, "cmdSelPerson");
    cmdRename = FormKit::pushButton(QStringLiteral("名前変更..."), this, "cmdRename");
    cmdDel = FormKit::pushButton(QStringLiteral("削除"), this, "cmdDel");
    cmdOK = FormKit::pushButton(QStringLiteral("開く"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    vsfgData->setFixedRows(1);
    vsfgData->setCols(ColCount);
    vsfgData->setRows(1);
    vsfgData->setTextMatrix(0, ColName, QStringLiteral("図面名"));
    vsfgData->setTextMatrix(0, ColStatus, QStringLiteral("状況"));
    vsfgData->setTextMatrix(0, ColType, QStringLiteral("種別"));
    vsfgData->setColHidden(ColFolder, true);
    vsfgData->setColHidden(ColKana, true);
    vsfgData->setColWidth(ColName, 3600);
    vsfgData->setColWidth(ColStatus, 600);
    vsfgData->setColWidth(ColType, 900);
    vsfgData->setColAlignment(ColName, Qt::AlignLeft | Qt::AlignVCenter);
    vsfgData->setColAlignment(ColStatus, Qt::AlignCenter);
    vsfgData->setColAlignment(ColType, Qt::AlignCenter);
    vsfgData->setWholeRowSelection(true);
    vsfgData->fitWidthToColumns();
    vsfgData->setMinimumHeight(300);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(vsfgData, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdSelPerson);
    side->addSpacing(16);
    side->addWidget(cmdRename);
    side->addWidget(cmdDel);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({vsfgData, cmdOK, cmdCancel, cmdSelPerson, cmdRename, cmdDel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgSelData::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelData::cmdCancel_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmDgSelData::cmdRename_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmDgSelData::cmdDel_Click);
    connect(cmdSelPerson, &QPushButton::clicked, this, &frmDgSelData::cmdSelPerson_Click);
}

void frmDgSelData::SetData(const QString& strGroupFolder, const QString& strOpenFolder) {
    m_groupFolder = strGroupFolder;
    m_openFolder = strOpenFolder;
    m_isOK = false;
    m_selDataFolder.clear();
    m_selDataName.clear();

    std::vector<DiagramListItem> items;
    const int count = GetDataList(strGroupFolder, 0, items);
    vsfgData->setRedraw(0);
    vsfgData->setRows(count + 1);
    for (int i = 0; i < count; ++i) {
        const DiagramListItem& item = items[std::size_t(i)];
        const int row = i + 1;
        vsfgData->setTextMatrix(row, ColFolder, item.folder);
        vsfgData->setTextMatrix(row, ColKana, item.kana);
        // A diagram without readable settings has no name: its folder stands
        // for it, marked as one that does not open.
        vsfgData->setTextMatrix(row, ColName, item.damaged ? item.folder + DamagedMark : item.name);
        if (item.damaged)
            continue; // no status or kind to show
        vsfgData->setTextMatrix(row, ColStatus, GetStatusMark(item.status));
        vsfgData->setTextMatrix(row, ColType, GetDiagramTypeName(item.type, 1));
    }
    // Kana are compared as text, character code by character code, never as numbers.
    vsfgData->setCol(ColKana);
    vsfgData->sort(GridControl::SortStringAscending);
    vsfgData->setRow(-1);
    vsfgData->setRedraw(1);
}

bool frmDgSelData::SetDefault(const QString& strDataFolder) {
    for (int row = 1; row < vsfgData->rows(); ++row) {
        if (vsfgData->textMatrix(row, ColFolder) != strDataFolder)
            continue;
        vsfgData->setRow(row);
        if (row > kRowsAboveDefault)
            vsfgData->setTopRow(row - kRowsAboveDefault);
        return true;
    }
    return false;
}

void frmDgSelData::SelectFirst() {
    if (vsfgData->rows() > 1)
        vsfgData->setRow(1);
}

int frmDgSelData::currentDataRow() const {
    const int row = vsfgData->row();
    return row >= 1 && row < vsfgData->rows() ? row : 0;
}

bool frmDgSelData::isListedName(const QString& name) const {
    for (int row = 1; row < vsfgData->rows(); ++row) {
        if (vsfgData->textMatrix(row, ColName) == name)
            return true;
    }
    return false;
}

void frmDgSelData::cmdOK_Click() {
    const int row = currentDataRow();
    if (row == 0) {
        warn(this, QStringLiteral("図面を選択してください。"), windowTitle());
        return;
    }
    m_selDataFolder = vsfgData->textMatrix(row, ColFolder);
    const QString name = vsfgData->textMatrix(row, ColName);
    m_selDataName = name == m_selDataFolder + DamagedMark ? QString() : name;
    m_isOK = true;
    hide();
}

void frmDgSelData::cmdCancel_Click() {
    m_isOK = false;
    hide();
}

// Name and kana go into Data.ini together in one whole-file write: a failed
// write leaves the file as it was, never a new name with the old kana.
void frmDgSelData::writeDiagramName(const QString& folder, const QString& name, const QString& kana) const {
    const QString path = QDir(QDir(m_groupFolder).filePath(folder)).filePath(DiagramFolder::IniFileName);
    if (!DataIni::WriteName(path, name, kana))
        throw RuntimeError(ErrorNumber::PathFileAccessError, QStringLiteral("パス/ファイル アクセス エラーです。"));
}

void frmDgSelData::cmdRename_Click() {
    const int row = currentDataRow();
    if (row == 0) {
        warn(this, QStringLiteral("名前を変更したい図面を選択してください。"), QStringLiteral("図面名変更"));
        return;
    }
    try {
        const QString folder = vsfgData->textMatrix(row, ColFolder);
        const QString listedName = vsfgData->textMatrix(row, ColName);
        const QString listedKana = vsfgData->textMatrix(row, ColKana);

        frmDgSaveName frm(this);
        frm.setWindowTitle(QStringLiteral("図面名変更"));
        frm.SetDefault(listedName, listedKana);
        QString name;
        QString kana;
        for (;;) {
            UiServices::current().runDialog(frm);
            if (!frm.IsOK())
                return;
            name = frm.SaveName();
            kana = frm.SaveKana();
            if (name == listedName || !isListedName(name))
                break;
            warn(this, QStringLiteral("入力した名前は、既に存在します。\n重複しない名前を入力してください。"),
                 QStringLiteral("名前変更"));
        }
        if (name == listedName && kana == listedKana)
            return;
        writeDiagramName(folder, name, kana);
        vsfgData->setTextMatrix(row, ColName, name);
        vsfgData->setTextMatrix(row, ColKana, kana);
        if (!m_openFolder.isEmpty() && folder == m_openFolder) {
            m_openRenamed = true;
            m_openName = name;
            m_openKana = kana;
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("名前変更"), e, ErrorBoxSeparator::OneBlank, this);
    }
}

void frmDgSelData::cmdDel_Click() {
    const int row = currentDataRow();
    if (row == 0) {
        warn(this, QStringLiteral("削除したい図面を選択してください。"), QStringLiteral("削除"));
        return;
    }
    const QString folder = vsfgData->textMatrix(row, ColFolder);
    if (!m_openFolder.isEmpty() && folder == m_openFolder) {
        warn(this, QStringLiteral("現在開いている図面は、削除できません。"), QStringLiteral("削除"));
        return;
    }
    if (MsgBox(QStringLiteral("選択した図面を削除します。\n\nよろしいですか？"), MsgButtons::YesNo,
               MsgIcon::Exclamation, QStringLiteral("削除"), 2, this) != MsgResult::Yes)
        return;
    if (!deleteDiagramFolder(m_groupFolder, folder)) {
        warn(this, QStringLiteral("削除に失敗しました。"), QStringLiteral("削除"));
        return;
    }
    vsfgData->removeRow(row);
    vsfgData->setRow(-1);
}

void frmDgSelData::cmdSelPerson_Click() {
    frmDgSearchPersonMap frm(m_groupFolder, calendar(), this);
    UiServices::current().runDialog(frm);
    if (!frm.IsOK())
        return;
    // The search lists the group folder afresh: its diagram may have no row
    // here, and then nothing is selected. The chooser stays open either way.
    const QString folder = frm.SelDiagramFolder();
    for (int row = 1; row < vsfgData->rows(); ++row) {
        if (vsfgData->textMatrix(row, ColFolder) != folder)
            continue;
        vsfgData->setRowHidden(row, false);
        vsfgData->setRow(row);
        vsfgData->showCell(row, ColName);
        return;
    }
}
