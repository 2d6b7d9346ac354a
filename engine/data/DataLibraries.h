// The running game's authored data, for the few services that load by name at run time rather than
// through their fields: the decor of the current prestige level is a resource folder chosen by the
// save. The boot installs its libraries for as long as it lives; tests install their own. Everything
// else keeps getting its records and templates through fields, checked when the data is read.
#pragma once

namespace engine {

class RecordLibrary;
class TemplateLibrary;

class DataLibraries {
public:
    // Both must outlive the installation; Install(nullptr, nullptr) removes them.
    static void Install(RecordLibrary* records, TemplateLibrary* templates);

    // nullptr until installed.
    static RecordLibrary* GetRecords();
    static TemplateLibrary* GetTemplates();
};

}  // namespace engine
