#pragma once

#include "app/forms/ZvDataExchange.h"
#include "app/options/MStandardQueryOptions.h"
#include "document/MOptionTable.h"

// A topic's options dialog made from declarations: its option fields (an MOptionTable,
// shared with the generator) and its groups of controls bound to them by object name. The
// fields start at the table's defaults, the controls take the table's ranges, and every
// exchange goes through the table, so a topic writes only its declarations and presets:
//
//     class MSumOptions : public MTableQueryOptions<SumFields>
//     {
//     public:
//         MSumOptions() : MTableQueryOptions(kSumTable) { build("MSumOptions", tr("Sums"), { ... }); }
//         void setEasyOptions() override { fields.high = 10; }
//     };
template <class Fields, class Base = MStandardQueryOptions> class MTableQueryOptions : public Base
{
public:
    explicit MTableQueryOptions(const MOptionTable<Fields>& table, QWidget* parent = nullptr)
        : Base(parent), fields(table.defaults()), m_table(table)
    {
    }

    void doDataExchange(ZvDataExchange* dx) override
    {
        Base::doDataExchange(dx);
        exchangeOptions(dx, this->form(), m_table, fields);
    }

    const MOptionTable<Fields>& table() const { return m_table; }

    // The option fields as the dialog holds them; the generator copies them in and out.
    Fields fields;

protected:
    void build(const QString& className, const QString& title, QList<ZvNodeDecl> groups)
    {
        this->buildForm(className, title, std::move(groups));
        applyOptionRanges(this->form(), m_table);
        this->setupCommonControls();
    }

private:
    const MOptionTable<Fields>& m_table;
};
