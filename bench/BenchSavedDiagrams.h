#pragma once
// Saved diagram folders of the bench family for the benchmarks that open
// them: one temporary data folder for the whole run, one diagram folder per
// family size, saved on first use as the program saves a diagram.
#include "BenchFamily.h"
#include "common/AppPaths.h"
#include "document/DiagramSession.h"
#include "drawing/modDgRenew.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>

class SavedDiagrams {
public:
    SavedDiagrams() {
        SetAppDataFolder(m_data.path());
        QDir().mkpath(GroupFolder());
        // The build puts the Material folder beside the program folders, not beside each benchmark.
        const QString built = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Material"));
        if (QDir(built).exists())
            SetMaterialFolder(QDir::cleanPath(built));
    }
    // The diagrams another process of the benchmark saved in its data
    // folder (dataFolder()), to be opened as they are.
    explicit SavedDiagrams(const QString& dataFolder) : SavedDiagrams() { SetAppDataFolder(dataFolder); }
    ~SavedDiagrams() {
        SetAppDataFolder(QString());
        SetMaterialFolder(QString());
    }

    // The diagram folder's name in the group folder; empty when it could not be saved.
    QString folderFor(int persons) {
        auto it = m_folders.find(persons);
        if (it == m_folders.end())
            it = m_folders.emplace(persons, save(persons)).first;
        return it->second;
    }
    QString dataFolder() const { return m_data.path(); }

private:
    static QString save(int persons) {
        DiagramSession session;
        session.ReadSettings();
        NewDiagramChoice choice;
        choice.PaperCode = 14; // A4
        choice.PaperOrientation = 2;
        if (!session.New(choice))
            return QString();
        DrawBenchFamily(session.State(), persons);
        // The program renews the boxes whenever their persons or records
        // change, so a diagram it saved is always in the renewed state.
        RenewAllPersonBoxes(session.State());
        const QString name = QStringLiteral("山田家%1").arg(persons);
        auto askName = [name](const QString&, const QString&, const std::function<bool(const QString&)>& accept,
                              QString& chosen, QString& kana) {
            chosen = name;
            kana = QStringLiteral("ﾔﾏﾀﾞｹ");
            return accept(chosen);
        };
        if (!session.Save(SaveMode::Save, askName))
            return QString();
        return session.DataFolder;
    }

    QTemporaryDir m_data;
    std::map<int, QString> m_folders;
};

// The one set of saved diagrams of a benchmark program.
inline SavedDiagrams& SavedBenchDiagrams() {
    static SavedDiagrams diagrams;
    return diagrams;
}
