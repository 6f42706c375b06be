// The session store and the data source, driven through
// the interpreter's statements and expansion names as a script uses them.

#include "script/ScriptInterpreter.h"

#include "TempFolder.h"
#include "base/File.h"
#include "base/Vb.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv::script {
namespace {

class StoreHost : public ScriptHost {
public:
    std::string folder;
    std::vector<std::string> errors;
    std::optional<std::string> page;
    std::string testFolder() override { return folder; }
    void reportScriptError(const std::string& message) override { errors.push_back(message); }
    std::optional<std::string> fetchPageBody(const std::string&) override { return page; }
};

struct Stores {
    Stores()
        : interpreter(table, host)
    {
        host.folder = temp.folder();
    }
    void run(std::string line) { interpreter.ExecuteStatement(line); }
    std::string expand(std::string_view text) { return interpreter.ExpandText(text); }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(temp.folder() + name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) { return base::readFile(temp.folder() + name).value(); }

    TempFolder temp;
    TestScriptTable table;
    StoreHost host;
    ScriptInterpreter interpreter;
};

TEST(SessionStore, SetRemoveAndTheAccessors)
{
    Stores s;
    EXPECT_EQ(s.expand("[$_session.serialize]"), "[]");
    EXPECT_EQ(s.expand("$_session.isset(a) $_session.getcount"), "FALSE 0");
    s.run("$_session.setvalue( first = one )");
    s.run("$_session.setvalue(first=uno)");
    EXPECT_EQ(s.expand("$_session.getcount $_session(first) $_session.getvalue( first )"), "1 uno uno");
    s.run("$_session.setvalue(second=two)");
    s.run("$_session.setvalue(third=%S1%x=y)");
    EXPECT_EQ(s.expand("$_session(third)"), "x=y");
    // Letter case counts in names.
    EXPECT_EQ(s.expand("$_session.isset(First)|$_session.isset(first)"), "FALSE|TRUE");
    // The last entry moves into the removed one's place.
    s.run("$_session.remove(first)");
    EXPECT_EQ(s.expand("$_session.getvarname(0),$_session.getvarname(1),[$_session.getvarname(2)]"),
              "third,second,[]");
    EXPECT_EQ(s.expand("$_session.serialize"), "<third>x=y</third>\r\n<second>two</second>\r\n");
    s.run("$_session.remove(third, second)");
    EXPECT_EQ(s.expand("$_session.getcount"), "0");
    // A session accessor directly followed by another name expands both.
    s.run("$_session.setvalue(d=day)");
    EXPECT_EQ(s.expand("$_session(d)$_session.getcount"), "day1");
    s.run("$_session.clear");
    EXPECT_EQ(s.expand("$_session.getcount [$_session(d)]"), "0 []");
}

TEST(SessionStore, AFullStoreIgnoresNewNames)
{
    NameValueStore store;
    for (int i = 0; i < NameValueStore::kCapacity + 5; ++i)
        store.setValue("n" + std::to_string(i), "v");
    EXPECT_EQ(store.count(), NameValueStore::kCapacity);
    store.setValue("n0", "changed");
    EXPECT_EQ(store.value("n0"), "changed");
}

TEST(SessionStore, SerializeAndPopulateMakeARoundTrip)
{
    Stores s;
    s.run("$_session.setvalue(name=Ann Lee)");
    s.run("$_session.setvalue(score=87)");
    s.write("kept.xml", s.expand("$_session.serialize"));
    s.run("$_session.clear");
    s.run("$_session.populate(kept.xml)");
    EXPECT_EQ(s.expand("$_session(name)/$_session(score)/$_session.getcount"), "Ann Lee/87/2");

    // A repeated element keeps its first occurrence; a missing file reads as empty.
    s.write("twice.xml", "<a>1</a>\r\n<a>2</a>\r\n<b>x</b>\r\n");
    s.run("$_session.clear");
    s.run("$_session.populate(twice.xml)");
    s.run("$_session.populate(missing.xml)");
    EXPECT_EQ(s.expand("$_session(a) $_session(b) $_session.getcount"), "1 x 2");

    // A page's body comes back escaped as the page shows it.
    s.host.page = "&lt;city&gt;Rome &amp; Milan&lt;/city&gt;";
    s.run("$_session.populate(http://example.org/data)");
    EXPECT_EQ(s.expand("$_session(city)"), "Rome & Milan");
    EXPECT_TRUE(s.host.errors.empty());
}

TEST(DataSourceStore, RecordsAreReadMatchedAndWrittenBack)
{
    Stores s;
    const std::string records = "<people>\r\n<name>Ann</name><age>30</age>\r\n<name>Bob</name><age>41</age>\r\n"
                                "<name attr=\"x\">Cy</name>\r\n</people>\r\n";
    s.write("people.xml", records);
    s.run("$_var.setdatasource(people.xml)");
    EXPECT_EQ(s.expand("$_var.getdatasource"), s.temp.folder() + "people.xml");
    EXPECT_EQ(s.expand("$_var.getrecordnumber $_var(name) $_var.getrecordcount(name)"), "0 Ann 2");
    EXPECT_EQ(s.expand("$_var.match(name=Bob) $_var.match(name=Cy) $_var.match(age=30)"), "2 0 1");
    s.run("$_var.setrecordnumber(2)");
    EXPECT_EQ(s.expand("$_var.getvalue(name) is $_var(age)"), "Bob is 41");

    s.run("$_var.setvalue(age = 42)");
    EXPECT_EQ(s.expand("$_var(age)"), "42");
    EXPECT_EQ(s.read("people.xml"), base::replaceAll(records, "41", "42"));

    // Beyond the records, or for an element not there, nothing changes.
    s.run("$_var.setrecordnumber(3)");
    s.run("$_var.setvalue(age=99)");
    s.run("$_var.setvalue(height=2)");
    EXPECT_EQ(s.read("people.xml"), base::replaceAll(records, "41", "42"));
    EXPECT_EQ(s.expand("[$_var(age)]"), "[]");

    s.run("$_var.setrecordnumber(two)");
    EXPECT_EQ(s.host.errors.size(), 1u);
    EXPECT_EQ(s.expand("$_var.getrecordnumber"), "3");
}

TEST(DataSourceStore, AnUnreadableSourceReadsAsEmptyAndIsNotCreated)
{
    Stores s;
    s.run("$_var.setdatasource(none.xml)");
    EXPECT_EQ(s.expand("[$_var(name)] $_var.getrecordcount(name) $_var.match(name=x)"), "[] 0 0");
    s.run("$_var.setvalue(name=x)");
    EXPECT_FALSE(base::fileExists(s.temp.folder() + "none.xml"));
    EXPECT_EQ(s.expand("$_var.getrecordnumber"), "1");
}

}
}

namespace kv::script {
namespace {

TEST(DataSourceStore, DamagedRecordsGiveNothingAndAreNotRewritten)
{
    // The second record's element is never closed; a closing tag stands alone.
    const std::string text = "<name>Ann</name>\r\n<name>Bob\r\n</name>\r\n<age>1";
    EXPECT_EQ(DataSource::valueIn(text, "name", 1), "Ann");
    EXPECT_EQ(DataSource::valueIn(text, "name", 2), "Bob\r\n");
    EXPECT_EQ(DataSource::valueIn(text, "age", 1), "");
    std::string changed = text;
    EXPECT_FALSE(DataSource::replace(changed, "age", 1, "2"));
    EXPECT_FALSE(DataSource::replace(changed, "name", 3, "Cy"));
    EXPECT_FALSE(DataSource::replace(changed, "", 1, "x"));
    EXPECT_EQ(changed, text);
    EXPECT_EQ(DataSource::recordCount(text, "name"), 2);
    EXPECT_EQ(DataSource::match(text, "age", "1"), 0);
}

}
}
