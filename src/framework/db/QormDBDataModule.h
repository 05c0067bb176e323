// TQormDBModule: the base of every data module, a container that owns the module's tables,
// queries and data view descriptions. Modules are shared: code asks for one with AllocModule
// and a holder variable (one per module class), the first call creates it and later calls
// count their use, ReleaseModule frees it when the last user is gone. A module also keeps
// named module variables (integer, text, Boolean, date) per connection name. Modules live in
// the process-wide module registry (the application object of the original). A holder
// variable must outlive the module made through it (a unit-wide variable or a member), since
// the module clears it when it goes. ModuleUse releases the very instance it allocated.
#pragma once

#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBMasterTable.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace qox::db {

class TQormDBModule;
using TQormDBModuleClass = std::function<std::unique_ptr<TQormDBModule>()>;

class TQormDBModule {
public:
    // The holder variable a module was allocated through, of whatever module type.
    struct Holder {
        const void* address = nullptr;
        std::function<TQormDBModule*()> get;
        std::function<void(TQormDBModule*)> set;
        template <class M>
        static Holder Of(M*& variable) {
            static_assert(std::is_base_of_v<TQormDBModule, M>);
            return Holder{&variable, [&variable] { return static_cast<TQormDBModule*>(variable); },
                          [&variable](TQormDBModule* m) { variable = static_cast<M*>(m); }};
        }
    };

    TQormDBModule();
    virtual ~TQormDBModule();
    TQormDBModule(const TQormDBModule&) = delete;
    TQormDBModule& operator=(const TQormDBModule&) = delete;

    QString Name;
    int Tag = 0;
    int UseCount() const { return useCount_; }
    TQormSQLConnection* SQLConnection() const { return connection_; }
    // Sets the connection of the module and of every component that has one.
    void SetSQLConnection(TQormSQLConnection* connection);
    // The address of the holder variable given to the AllocModule that created the module.
    const void* Addr() const { return holder_.address; }
    QString LastAdmin;  // company schema of the connection the module was created with
    std::function<void(TQormDBModule&)> OnAlloc;  // each reuse by AllocModule

    // Shared allocation. The first call makes the module (factory, or M's constructor) on the
    // connection; later calls through the same holder count a use. A connection of another
    // company gives a new module; the old one lives on for those that still use it.
    static TQormDBModule* AllocModule(Holder holder, const TQormDBModuleClass& moduleClass,
                                      TQormSQLConnection* connection);
    template <class M>
    static M* AllocModule(M*& module, TQormSQLConnection* connection) {
        AllocModule(
            Holder::Of(module), [] { return std::make_unique<M>(); }, connection);
        return module;
    }
    template <class M>
    static M* AllocModule(M*& module, const TQormDBModuleClass& moduleClass,
                          TQormSQLConnection* connection) {
        AllocModule(Holder::Of(module), moduleClass, connection);
        return module;
    }
    // Releases one use of the module in the variable; the last one frees it, and the variable
    // (and the holder it was made through) become nullptr.
    template <class M>
    static void ReleaseModule(M*& module) {
        ReleaseModule(Holder::Of(module));
    }
    static void ReleaseModule(Holder holder);
    // Releases one use of this very instance (whatever holders point at now).
    static void ReleaseInstance(TQormDBModule* module);

    // Components, owned by the module and freed in reverse order.
    template <class T>
    T& Add(const QString& name = {}) {
        auto object = std::make_unique<T>();
        T& ref = *object;
        AddComponent(std::move(object), name);
        return ref;
    }
    template <class T>
    T& Add(std::unique_ptr<T> object, const QString& name = {}) {
        T& ref = *object;
        AddComponent(std::move(object), name);
        return ref;
    }
    // Frees one component of the module.
    void FreeComponent(const void* component);
    int ComponentCount() const { return int(components_.size()); }

    // Opens or closes the tables marked ModuleOpen, in component order.
    void ActivateTables(bool value);
    // The first master table of the module.
    TQormDBMasterTable* MasterTable() const;
    void Reset_TblExtensions();

    // Module variables, per index (the variable's property) and connection name.
    QString GetPropNameByIndex(int index) const;
    qint64 GetIntVar(int index) const;
    void SetIntVar(int index, qint64 value);
    QString GetStrVar(int index) const;
    void SetStrVar(int index, const QString& value);
    bool GetBoolVar(int index) const;
    void SetBoolVar(int index, bool value);
    double GetDateVar(int index) const;
    void SetDateVar(int index, double value);

    // Shows the record with this code of the field; business modules override it.
    virtual void ShowRecord(qint64 cod, const QString& fldName) {}
    // Points the module class's unit-wide variable at `module` (multi-form modules override).
    virtual void SetCurrentModuleVar(TQormDBModule* module);

    // Modules alive in the process.
    static int LiveModules();

protected:
    // The module class's variables: (index, property name) in declaration order, inherited
    // ones included.
    virtual std::vector<std::pair<int, QString>> ModuleVariables() const { return {}; }

private:
    struct Component {
        std::shared_ptr<void> object;
        TQormDBTable* table = nullptr;
        TQormDBSQLTable* sqlTable = nullptr;
        TQormDBStoredProc* storedProc = nullptr;
        TQormDBDataViewInfo* viewInfo = nullptr;
    };
    template <class T>
    void AddComponent(std::unique_ptr<T> object, const QString& name) {
        Component c;
        T* raw = object.get();
        if constexpr (std::is_base_of_v<data::DataSet, T>) {
            if (!name.isEmpty()) raw->SetName(name);
        } else if constexpr (std::is_same_v<T, TQormDBDataViewInfo> ||
                             std::is_base_of_v<TQormDBDataViewInfo, T>) {
            if (!name.isEmpty()) raw->Name = name;
        }
        if constexpr (std::is_base_of_v<TQormDBTable, T>) c.table = raw;
        if constexpr (std::is_base_of_v<TQormDBSQLTable, T>) c.sqlTable = raw;
        if constexpr (std::is_base_of_v<TQormDBStoredProc, T>) c.storedProc = raw;
        if constexpr (std::is_base_of_v<TQormDBDataViewInfo, T>) {
            c.viewInfo = raw;
            raw->owner_ = this;
        }
        if constexpr (std::is_base_of_v<TQormDBMasterTable, T>)
            raw->FreeDetail = [this](TQormDBDetailTable* d) { FreeComponent(d); };
        c.object = std::shared_ptr<void>(std::move(object));
        components_.push_back(std::move(c));
    }
    QString VarKey(int index) const;
    // Makes a module through the class on the connection, counted once, recorded in holder.
    static TQormDBModule* Create(const Holder& holder, const TQormDBModuleClass& moduleClass,
                                 TQormSQLConnection* connection);
    static void Destroy(TQormDBModule* module);

    int useCount_ = 0;
    TQormSQLConnection* connection_ = nullptr;
    Holder holder_;
    std::vector<Component> components_;
    QHash<QString, qint64> intVars_;
    QHash<QString, QString> strVars_;
    QHash<QString, bool> boolVars_;
    QHash<QString, double> dateVars_;
};

// One use of a module for a scope: allocated at construction, the same instance released at
// the end (also when the holder was given another company's module meanwhile).
template <class M>
class ModuleUse {
public:
    ModuleUse(M*& holder, TQormSQLConnection* connection)
        : module_(TQormDBModule::AllocModule(holder, connection)) {}
    ~ModuleUse() {
        if (module_) TQormDBModule::ReleaseInstance(module_);
    }
    ModuleUse(const ModuleUse&) = delete;
    ModuleUse& operator=(const ModuleUse&) = delete;
    M* operator->() const { return module_; }
    M& operator*() const { return *module_; }
    M* get() const { return module_; }

private:
    M* module_;
};

}  // namespace qox::db
