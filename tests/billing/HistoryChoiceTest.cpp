// Which store the history is in, told without a password, and the drafts a
// desk keeps when the server cannot take them.

#include "billing/HistoryStore.h"
#include "billing/LocalDrafts.h"
#include "billing/PasswordFile.h"
#include "billing/PostgresDatabase.h"
#include "support/TestFolder.h"
#include "support/TestHistories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <sys/stat.h>

namespace pyrostat {
namespace {

using test::TestFolder;

EnvironmentReader Env(std::map<std::string, std::string> values) {
    return [values](const std::string& name) {
        const auto found = values.find(name);
        return found != values.end() ? found->second : std::string();
    };
}

TEST(HistoryChoice, TheVariableThenTheSettingsThenTheDesksFile) {
    TestFolder folder;
    const std::string config = folder.File("config");
    std::filesystem::create_directories(config + "/pyrostat");
    const auto env = [&](std::string database) {
        return Env({{"HOME", folder.File("home")},
                    {"XDG_CONFIG_HOME", config},
                    {"PYROSTAT_DATABASE", std::move(database)}});
    };
    // Nothing set: the file of the program folder.
    HistoryStore store = ChooseHistoryStore(env(""), "/data/pyrostat/");
    EXPECT_FALSE(store.OnServer());
    EXPECT_EQ(store.file, "/data/pyrostat/PYXFiles/Billing.sqlite");
    EXPECT_EQ(store.Describe(), "αρχείο /data/pyrostat/PYXFiles/Billing.sqlite");

    // The settings file's connection.
    test::WriteAll(config + "/pyrostat/pyrostat.conf",
                   "format=1\n[Other]\ndatabase=wrong\n[General]\nengineer=Μ.\n"
                   "database=host=office.lan port=5433 dbname=pyrostat user=desk\n");
    store = ChooseHistoryStore(env(""), "/data/pyrostat/");
    EXPECT_TRUE(store.OnServer());
    EXPECT_TRUE(store.fault.empty()) << store.fault;
    EXPECT_EQ(store.Describe(), "διακομιστής PostgreSQL office.lan:5433/pyrostat");
    EXPECT_EQ(store.setIn, config + "/pyrostat/pyrostat.conf");

    // The variable before the settings; a URI as well as key=value.
    store = ChooseHistoryStore(env("postgresql://desk@db.example:6000/office"), "/d/");
    EXPECT_EQ(store.Describe(), "διακομιστής PostgreSQL db.example:6000/office");
    EXPECT_EQ(store.setIn, "PYROSTAT_DATABASE");

    // A text that is no connection is told and nothing is opened.
    store = ChooseHistoryStore(env("host=office.lan dbname"), "/d/");
    EXPECT_NE(store.fault.find("δεν είναι γραμμένη"), std::string::npos) << store.fault;
    EXPECT_THROW(OpenHistory(store), HistoryError);
}

TEST(HistoryChoice, APasswordInTheSettingsIsRefusedAndNeverRepeated) {
    TestFolder folder;
    std::filesystem::create_directories(folder.File("config/pyrostat"));
    test::WriteAll(folder.File("config/pyrostat/pyrostat.conf"),
                   "[General]\ndatabase=\"host=office.lan dbname=pyrostat password=S3cret!\"\n");
    const HistoryStore store = ChooseHistoryStore(
        Env({{"XDG_CONFIG_HOME", folder.File("config")}, {"HOME", "/nowhere"}}), "/d/");
    EXPECT_NE(store.fault.find(".pgpass"), std::string::npos) << store.fault;
    EXPECT_EQ(store.fault.find("S3cret!"), std::string::npos);
    EXPECT_EQ(store.Describe().find("S3cret!"), std::string::npos);
    try {
        OpenHistory(store);
        ADD_FAILURE() << "a password in the settings was used";
    } catch (const HistoryError& e) {
        EXPECT_EQ(std::string(e.what()).find("S3cret!"), std::string::npos);
    }
    // Given by a script's variable it is used, and still never told.
    EXPECT_TRUE(ConnectionHoldsPassword("postgresql://desk:S3cret!@office.lan/pyrostat"));
    EXPECT_EQ(PostgresServerName("postgresql://desk:S3cret!@office.lan/pyrostat"),
              "office.lan/pyrostat");
    EXPECT_EQ(PostgresServerName("service=office"), "υπηρεσία office");
    // A connection text libpq cannot read is told without quoting it.
    try {
        PostgresDatabase broken("host=office.lan password='S3cret!");
        ADD_FAILURE() << "a broken text connected";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find("S3cret!"), std::string::npos) << e.what();
        EXPECT_EQ(e.Text().find("S3cret!"), std::string::npos) << e.Text();
    }
}

TEST(LocalDrafts, OneABuildingKeptUntilDroppedAndNeverAnothers) {
    TestFolder folder;
    const LocalDrafts desk(folder.File("PYXFiles/Drafts/"));
    const BuildingKey a{"/μελέτες/α.pyx", "Α", "Ιδιοκτήτες", "", "Πάτρα", {}};
    BuildingKey b = a;
    b.location = "Αθήνα";
    EXPECT_FALSE(desk.Find(a));
    ASSERT_EQ(desk.Keep(a, "pyrostat-draft\t1\nΑ1\t10\n"), FileProblem::None);
    EXPECT_EQ(desk.Find(a), "pyrostat-draft\t1\nΑ1\t10\n");
    EXPECT_FALSE(desk.Find(b)) << "another building's general data";
    EXPECT_NE(desk.PathOf(a), desk.PathOf(b));
    // A file at b's name that belongs to a is not b's draft.
    std::filesystem::copy_file(desk.PathOf(a), desk.PathOf(b));
    EXPECT_FALSE(desk.Find(b));
    desk.Drop(b); // not its own: left alone
    EXPECT_TRUE(std::filesystem::exists(desk.PathOf(b)));
    ASSERT_EQ(desk.Keep(a, "second"), FileProblem::None);
    EXPECT_EQ(desk.Find(a), "second");
    desk.Drop(a);
    EXPECT_FALSE(desk.Find(a));
    EXPECT_FALSE(std::filesystem::exists(desk.PathOf(a)));
    // A folder standing at the drafts' place is told.
    test::WriteAll(folder.File("file"), "x");
    EXPECT_NE(LocalDrafts(folder.File("file/")).Keep(a, "x"), FileProblem::None);
}

TEST(PasswordFile, OneLineAServerTheOthersKeptTheOwnerAlone) {
    TestFolder folder;
    const std::string path = folder.File(".pgpass");
    test::WriteAll(path, "other.lan:5432:*:*:x\noffice.lan:5432:pyrostat:desk:old\n");
    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(KeepPassword(path, {"office.lan", "", "pyrostat", "desk"}, "new:pw\\"),
              FileProblem::None);
    EXPECT_EQ(test::ReadAll(path),
              "other.lan:5432:*:*:x\noffice.lan:5432:pyrostat:desk:new\\:pw\\\\\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "libpq reads it only when it is its owner's alone";
    // A new file is its owner's alone from the start.
    const std::string fresh = folder.File("new/.pgpass");
    EXPECT_NE(KeepPassword(fresh, {"h", "", "d", "u"}, "p"), FileProblem::None); // no folder
    std::filesystem::create_directories(folder.File("new"));
    ASSERT_EQ(KeepPassword(fresh, {"h", "", "d", "u"}, "p"), FileProblem::None);
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(test::ReadAll(fresh), "h:5432:d:u:p\n");
    EXPECT_EQ(PasswordFilePath(Env({{"HOME", "/home/m"}})), "/home/m/.pgpass");
    EXPECT_EQ(PasswordFilePath(Env({{"HOME", "/home/m"}, {"PGPASSFILE", "/etc/p"}})), "/etc/p");
}

TEST(PasswordFile, TheServerTakesThePasswordFromTheFileAndTheFieldsRoundTrip) {
    const ServerFields odd{"/tmp/a b", "5433", "γραφείο's", "de\\sk"};
    EXPECT_EQ(FieldsOf(ConnectionText(odd)), odd);
    EXPECT_FALSE(ConnectionHasMoreThanFields(ConnectionText(odd)));
    EXPECT_TRUE(ConnectionHasMoreThanFields("host=a sslmode=require"));
    EXPECT_TRUE(ConnectionHoldsPassword(ConnectionText(odd, "se'cret")));
    EXPECT_FALSE(ConnectionHoldsPassword(ConnectionText(odd)));

    test::TestHistories server(test::Store::Server);
    if (!server.Missing().empty()) {
        GTEST_SKIP() << server.Missing();
    }
    // The tests' server checks the password of `desk`: kept in a password
    // file, the connection without one is taken.
    TestFolder folder;
    ServerFields desk = FieldsOf(test::TestServerConnection());
    desk.user = "desk";
    desk.dbname = "postgres";
    const std::string path = folder.File("pgpass");
    ASSERT_EQ(KeepPassword(path, desk, "wrong"), FileProblem::None);
    ::setenv("PGPASSFILE", path.c_str(), 1);
    EXPECT_THROW(PostgresDatabase{ConnectionText(desk)}, DatabaseError);
    ASSERT_EQ(KeepPassword(path, desk, "desk-secret"), FileProblem::None);
    EXPECT_NO_THROW(PostgresDatabase{ConnectionText(desk)});
    ::unsetenv("PGPASSFILE");
}

} // namespace
} // namespace pyrostat
