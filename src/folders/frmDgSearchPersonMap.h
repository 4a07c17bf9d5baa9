#pragma once
// Finds persons in every saved diagram of the group folder, by name (kana or
// kanji, from the start or anywhere), by personal code or by parts of the
// birth date, and returns the folder of the diagram that holds the chosen
// hit. Each search reads the diagrams' databases as last saved into a store
// of its own (PersonMapSearch); the open diagram's store is not touched and
// nothing is written.
//
// Caller's protocol: construct (which lists the group folder's diagrams by
// search kana), show modally, IsOK, SelDiagramFolder when true. No button is
// a default or cancel button; Enter in a search box runs that box's search.
// Cancel and the close box give IsOK false and an empty SelDiagramFolder.
#include "folders/PersonMapSearch.h"
#include "platform/ui/widgets/ModalForm.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class CCalendar;
class GridControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QWidget;

class frmDgSearchPersonMap : public OkForm {
    Q_OBJECT
public:
    // strGroupFolder: the group folder's path; calendar: the program's calendar
    // (its eras fill the calendar list, and it dates the older layout's persons).
    frmDgSearchPersonMap(const QString& strGroupFolder, const CCalendar& calendar, QWidget* parent = nullptr);

    // The folder name (not a path) of the chosen hit's diagram; "" after Cancel.
    QString SelDiagramFolder() const { return m_selDiagramFolder; }

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void tabSearch_Click();
    void cmdSearch_Click(int intIndex);
    void cmdOpen_Click();
    void cmdCancel_Click();

private:
    QWidget* buildNameFrame();
    QWidget* buildCodeFrame();
    QWidget* buildBirthdayFrame();
    // The typed input of one search as a query; none after the warning box
    // that says what is missing or wrong.
    std::optional<PersonMapQuery> readQuery(int intIndex);
    bool readDatePart(QLineEdit* box, const QString& strPart, int32_t& lngValue);
    void runSearch(const PersonMapQuery& query);

    QTabBar* tabSearch;
    QStackedWidget* frames;
    QWidget* fraSearchName;
    QWidget* fraSearchCode;
    QWidget* fraSearchBirthday;
    std::array<QLineEdit*, 2> txtSearchName{};
    std::array<QRadioButton*, 2> optSearchOption{};
    std::array<QPushButton*, 3> cmdSearch{};
    QLineEdit* txtSearchCode;
    QComboBox* cmbSearchCalendar;
    QLineEdit* txtSearchYear;
    QLineEdit* txtSearchMonth;
    QLineEdit* txtSearchDay;
    QLabel* lblNotice;
    QLabel* lblNoticeCode;
    QLabel* lblNoticeBirthday;
    GridControl* vsfgDiagram;
    QPushButton* cmdOpen;
    QPushButton* cmdCancel;

    QString m_groupFolder;
    const CCalendar& m_calendar;
    std::vector<DiagramListItem> m_diagrams;
    QString m_selDiagramFolder;
};
