#pragma once
// The list of the saved diagrams of the group folder, sorted by search kana.
// The user picks one to open (or import), renames one (name and kana in its
// Data.ini), deletes one for good, or finds a person in all of them
// (frmDgSearchPersonMap) to select the diagram that holds it.
//
// Caller's protocol: construct, SetData (fills the list), optionally
// SetDefault, show modally, IsOK and SelDataFolder; then, whatever the
// outcome, IsOpenRenamed with OpenName and OpenKana, because renames happen
// while the list is shown and Cancel does not undo them.
//
// The diagram open in the main window is never deleted from here (a later
// save would write into a vanished folder); renaming it is allowed and
// reported through IsOpenRenamed so that the main window takes the new name.
#include "platform/ui/widgets/ModalForm.h"

class GridControl;
class QPushButton;

class frmDgSelData : public OkForm {
    Q_OBJECT
public:
    explicit frmDgSelData(QWidget* parent = nullptr);

    // Lists every sub-folder of strGroupFolder (a path) sorted by kana, no row
    // current. strOpenFolder is the folder name (not a path) of the diagram
    // open in the main window, "" when none is open.
    void SetData(const QString& strGroupFolder, const QString& strOpenFolder);
    // Makes the row of that folder name current and scrolls it into view as
    // the tenth row; false, and nothing changed, when no row has it.
    bool SetDefault(const QString& strDataFolder);
    // Makes the first row (the first diagram by kana) current, when the list
    // has one: a run that opened no diagram yet has no default to offer.
    void SelectFirst();

    // The chosen diagram's folder name inside the group folder; "" before a choice.
    QString SelDataFolder() const { return m_selDataFolder; }
    // The chosen diagram's name as the list shows it, for naming the diagram
    // should it not open; "" before a choice and for a diagram whose
    // settings the list could not read.
    QString SelDataName() const { return m_selDataName; }

    // True once the open diagram was renamed; OpenName and OpenKana are its new name and kana.
    bool IsOpenRenamed() const { return m_openRenamed; }
    QString OpenName() const { return m_openName; }
    QString OpenKana() const { return m_openKana; }

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdRename_Click();
    void cmdDel_Click();
    void cmdSelPerson_Click();

private:
    int currentDataRow() const; // 0 when no data row is current
    bool isListedName(const QString& name) const;
    void writeDiagramName(const QString& folder, const QString& name, const QString& kana) const;

    GridControl* vsfgData;
    QPushButton* cmdSelPerson;
    QPushButton* cmdRename;
    QPushButton* cmdDel;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    QString m_groupFolder;
    QString m_openFolder;
    QString m_selDataFolder;
    QString m_selDataName;
    bool m_openRenamed = false;
    QString m_openName;
    QString m_openKana;
};
