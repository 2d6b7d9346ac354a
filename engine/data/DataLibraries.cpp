/*
 * Holds one pair of borrowed library pointers in a function-local static, built on first use;
 * Install replaces both at once, and the getters read whatever was installed last.
 */
#include "engine/data/DataLibraries.h"

namespace engine {

namespace {

struct Installed {
    RecordLibrary* records = nullptr;
    TemplateLibrary* templates = nullptr;
};

Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

void DataLibraries::Install(RecordLibrary* records, TemplateLibrary* templates) {
    State() = {records, templates};
}

RecordLibrary* DataLibraries::GetRecords() {
    return State().records;
}

TemplateLibrary* DataLibraries::GetTemplates() {
    return State().templates;
}

}  // namespace engine
