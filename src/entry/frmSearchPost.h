#pragma once
// The postal-code search: three lists, prefecture, municipality, then the
// areas and business offices of the municipality, from the read-only postal
// database "Post.mdb" in the Material folder. OK takes the chosen row's code
// as three digits, "-" and four digits.
//
// Protocol: construct (this fills the prefecture list); SearchAddress with
// the address typed so far, which preselects what the address begins with;
// show modally; IsOK; GetPostNo. A missing or unreadable database is no
// error: the lists stay empty and OK asks for a code.
//
// The database is opened anew for each look-up rather than held open while
// the dialog waits for the user. No button answers Enter or Esc; the close
// box is Cancel.
#include "platform/ui/widgets/ModalForm.h"

#include <QHash>
#include <cstdint>

class Database;
class GridControl;
class QLabel;
class QPushButton;
class QRadioButton;

class frmSearchPost : public OkForm {
    Q_OBJECT
public:
    explicit frmSearchPost(QWidget* parent = nullptr);

    // The chosen code with its hyphen; "" unless OK took a row.
    QString GetPostNo() const { return m_postNo; }
    // Selects the prefecture, the municipality and the area or office that
    // the address (strAddress) begins with; the prefecture may also come
    // from the municipality alone or, failing that, be strDefaultPref, and
    // an office is looked for by strName. True when an area or office row
    // ended up current.
    bool SearchAddress(const QString& strAddress, const QString& strDefaultPref, const QString& strName);

    // Controls, named as the design names them.
    GridControl* vsfgPref;
    GridControl* vsfgCity;
    GridControl* vsfgArea;
    QRadioButton* optAll;
    QRadioButton* optArea;
    QRadioButton* optOffice;
    QLabel* lblSearchAddress;
    QLabel* lblSearchName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }
    void showEvent(QShowEvent* event) override;

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void vsfgPref_RowChange();
    void vsfgCity_RowChange();

private:
    void Form_Load();
    void LoadPref();
    void LoadCity(int16_t intPrefNo);
    void LoadArea(int32_t lngCityCode);
    void LoadOffice(int32_t lngCityCode);
    // 0 all rows, 1 areas only, 2 offices only.
    void SetListMode(int intMode);
    // The prefecture whose municipality the address begins with; 0 for none.
    int16_t SearchPrefByAddress(const QString& strAddress);
    // Makes a data row current and, when it lies below the first screenful,
    // shows it as the tenth row.
    void SelectRow(GridControl* grid, int row);
    bool HasConnection() const { return !m_dbFile.isEmpty(); }
    Database OpenPost() const;

    QString m_dbFile; // empty: no database to read
    QString m_postNo;
    QHash<GridControl*, int> m_pendingTop; // the first row to show of a list scrolled before the show
};
