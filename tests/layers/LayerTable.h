#pragma once
// Which source folder may include the project headers of which: each folder
// below src/ with the folders its library links in src/CMakeLists.txt (and
// src/app/CMakeLists.txt), so that a header is included only where the
// library that holds it is linked. What a listed folder may include, the
// folder may include too. A new folder gets a row here before it builds, and
// a folder that the program's window-free code may use is marked widgetFree:
// it includes no Qt Widgets or Print Support header and only widget-free
// folders.
#include <vector>

struct LayerRow {
    const char* folder;
    bool widgetFree;
    std::vector<const char*> mayInclude;
};

inline const std::vector<LayerRow>& LayerTable() {
    static const std::vector<LayerRow> table = {
        {"platform/core", true, {}},
        {"platform/ini", true, {"platform/core"}},
        {"platform/db", true, {"platform/core"}},
        {"platform/canvas", true, {"platform/core"}},
        {"platform/ui", true, {"platform/core"}},
        {"platform/word", true, {"platform/core"}},
        {"platform/canvas/view", false, {"platform/canvas"}},
        {"platform/ui/widgets", false, {"platform/ui"}},
        {"platform/grid", false, {"platform/core"}},
        {"common", true, {"platform/core", "platform/ini", "platform/db", "platform/canvas", "platform/ui"}},
        {"common/widgets", false, {"common", "platform/ui"}},
        {"model", true, {"common", "platform/core", "platform/db", "platform/ui"}},
        {"drawing", true, {"model", "common", "platform/canvas", "platform/ui"}},
        {"document", true, {"drawing", "model", "common", "platform/canvas", "platform/ini", "platform/ui"}},
        {"entry", false, {"model", "common", "common/widgets", "platform/grid", "platform/ui/widgets"}},
        {"folders",
         false,
         {"document", "model", "common", "common/widgets", "platform/canvas/view", "platform/grid", "platform/ini",
          "platform/ui/widgets"}},
        {"inheritance", false, {"document", "entry", "platform/grid", "platform/ui/widgets"}},
        {"editing", true, {"document", "drawing", "platform/canvas", "platform/ui"}},
        {"editing/widgets", false, {"editing", "common/widgets", "platform/ui/widgets"}},
        {"output",
         false,
         {"document", "common/widgets", "platform/word", "platform/canvas/view", "platform/grid", "platform/ui/widgets"}},
        {"mainwindow",
         false,
         {"document", "editing", "editing/widgets", "entry", "folders", "inheritance", "output", "common/widgets",
          "platform/canvas/view", "platform/grid", "platform/ui/widgets"}},
        {"app", false, {"mainwindow", "entry", "inheritance", "editing", "output", "folders", "platform/ui/widgets"}},
    };
    return table;
}
