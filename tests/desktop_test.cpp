// Everyday use on a desktop: the command line, a file given at start-up or
// dropped on a window, loading again with F5 and when the file changes on disk.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <zlib.h>
#include <filesystem>
#include <memory>

#include "command_line.h"
#include "link_inflate.h"
#include "program_fixture.h"
#include "zynt_application.h"

using namespace zynt_test;
using Request = zynt::CommandLine::Request;

Q_DECLARE_METATYPE(Request)

namespace {

constexpr int kSettleWaitMs = zynt::LoadedFile::kSettleMs * 4;

// The command of ПУ0 at address 0 as the program table window shows it.
QString FirstCommand(Program& p) {
    return p.windows.programTable.programGrid->model()->index(0, 0).data().toString();
}

std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Drags data over target and drops it there, as the window system does;
// tells whether the drag was accepted.
bool Drop(QWidget& target, const QMimeData& data) {
    const QPointF at(target.width() / 2, target.height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

// Saves as editors do that write a new file and rename it over the old one.
void SaveByRename(const QTemporaryDir& dir, const QString& path, const std::string& bytes) {
    const QString fresh = WriteFile(dir, "new_copy.tmp", bytes);
    std::filesystem::rename(fresh.toStdString(), path.toStdString());
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void helpVersionAndBadUsageOpenNoWindow();
    void fileGivenAtStartUpIsLoaded();
    void linkGivenAtStartUpIsLoaded();
    void droppedFileLoadsOnEachWindow();
    void reloadKeysInEachWindow();
    void changedFileReloadsWhenIdleAndIsMarkedDuringARun();
    void vanishedFileIsNoErrorUntilReloaded();
    void timelineStartsAfreshOnEveryLoad();
};

void DesktopTest::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{} << Request::Open << ""
                             << "";
    QTest::newRow("file") << QStringList{"a.zy"} << Request::Open << "a.zy"
                          << "";
    QTest::newRow("lone dash") << QStringList{"-"} << Request::Open << "-"
                               << "";
    QTest::newRow("dashed name after --")
        << QStringList{"--", "--help"} << Request::Open << "--help"
        << "";
    QTest::newRow("help wins over a file") << QStringList{"a.zy", "--help"} << Request::Help << ""
                                           << "";
    QTest::newRow("version") << QStringList{"--version"} << Request::Version << ""
                             << "";
    QTest::newRow("unknown long") << QStringList{"--fast", "a.zy"} << Request::BadUsage << ""
                                  << "неизвестный ключ --fast";
    QTest::newRow("unknown short") << QStringList{"-x"} << Request::BadUsage << ""
                                   << "неизвестный ключ -x";
    QTest::newRow("help with a value") << QStringList{"--help=1"} << Request::BadUsage << ""
                                       << "неизвестный ключ --help=1";
    QTest::newRow("two files") << QStringList{"a.zy", "b.zy"} << Request::BadUsage << ""
                               << "лишний аргумент b.zy";
}

void DesktopTest::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(Request, request);
    QFETCH(QString, file);
    QFETCH(QString, error);
    const zynt::CommandLine line = zynt::ParseCommandLine(args);
    QCOMPARE(line.request, request);
    QCOMPARE(line.file, file);
    QCOMPARE(line.error, error);
}

// The real program, with a window system that cannot start: answering
// without it proves that no window was opened.
void DesktopTest::helpVersionAndBadUsageOpenNoWindow() {
    struct Case {
        QStringList args;
        int status;
        QString out;  // the start of standard output
        QString err;  // the start of standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Использование: zynt [ФАЙЛ]\n", ""},
        {{"--version"}, 0, "zynt (ZYNT) ", ""},
        {{"--fast"}, 64, "", "zynt: неизвестный ключ --fast\nИспользование: zynt [ФАЙЛ]\n"},
        {{"a.zy", "b.zy"}, 64, "", "zynt: лишний аргумент b.zy\n"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-window-system"));
    const auto run = [&env](const QStringList& args) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(ZYNT_BIN), args);
        process->waitForFinished(10'000);
        return process;
    };
    for (const Case& c : cases) {
        const auto process = run(c.args);
        const QString name = c.args.join(QLatin1Char(' '));
        QVERIFY2(process->exitStatus() == QProcess::NormalExit, qPrintable(name));
        QCOMPARE(process->exitCode(), c.status);
        const QString out = QString::fromUtf8(process->readAllStandardOutput());
        const QString err = QString::fromUtf8(process->readAllStandardError());
        QVERIFY2(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out), qPrintable(out));
        QVERIFY2(c.err.isEmpty() ? err.isEmpty() : err.startsWith(c.err), qPrintable(err));
    }
    // The help lists the keys.
    const QString help = zynt::HelpText();
    for (const char* key :
         {"Ctrl+O", "F9", "Esc", "F8", "F5", "Ctrl+R", "Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+E"})
        QVERIFY2(help.contains(QLatin1String(key)), key);
    // Whereas a start with a file does need the window system, and fails without it.
    const auto start = run({QStringLiteral("a.zy")});
    QVERIFY(start->exitStatus() != QProcess::NormalExit || start->exitCode() != 0);
}

void DesktopTest::fileGivenAtStartUpIsLoaded() {
    QTemporaryDir dir;
    WriteFile(dir, "start.zy", ">D\n5\n>P0\nR\nW\n>P3\n1\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Program p;
    p.desktop.openAtStart(QStringLiteral("start.zy"));
    QDir::setCurrent(before);
    QCOMPARE(p.f.fileName->text(), QStringLiteral("нет файла"));  // when the event loop runs

    QTRY_COMPARE(p.f.fileName->text(), QStringLiteral("start.zy"));
    QCOMPARE(p.windows.programTable.fileName->text(), QStringLiteral("start.zy"));
    QCOMPARE(FirstCommand(p), QStringLiteral("R"));
    QCOMPARE(p.f.inputLine->text(), QStringLiteral("5"));
    QVERIFY(p.windows.unitState.UnitPanel[3]->isVisibleTo(&p.windows.unitState));
    QVERIFY(!p.windows.unitState.UnitPanel[1]->isVisibleTo(&p.windows.unitState));
    QCOMPARE(p.f.focusWidget(), p.f.startButton);
    QVERIFY(p.ui.boxes.empty());
    QCOMPARE(p.ui.dialogs, 0);
    // Named with its full path: F5 finds it from any folder.
    QCOMPARE(p.desktop.file().path(), dir.filePath(QStringLiteral("start.zy")));
    // The open dialog starts from it.
    p.ui.nextFile.reset();
    p.click(p.f.loadButton);
    QCOMPARE(p.ui.shownLast.path, dir.filePath(QStringLiteral("start.zy")));

    Program bad;
    bad.desktop.openAtStart(dir.filePath(QStringLiteral("missing.zy")));
    QTRY_COMPARE(bad.ui.boxes.size(), std::size_t(1));
    QCOMPARE(bad.ui.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(bad.ui.boxes[0].text.startsWith(QStringLiteral("Не удаётся прочитать файл")));
    QCOMPARE(bad.f.fileName->text(), QStringLiteral("нет файла"));
    QVERIFY(bad.desktop.file().path().isEmpty());
}

// The page's "Поделиться" address, made as the page makes it: raw deflate.
QString LinkTo(const std::string& program, const std::string& task) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string deflated(deflateBound(&stream, program.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(program.data()));
    stream.avail_in = static_cast<uInt>(program.size());
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_out = static_cast<uInt>(deflated.size());
    deflate(&stream, Z_FINISH);
    deflated.resize(stream.total_out);
    deflateEnd(&stream);
    return QString::fromStdString(
        zynt::ProgramLinkAddress("file:///srv/zynt.html", deflated, task).address);
}

// Loaded as a file of those bytes, but with no file: F5 loads the link's
// program again, and the editor, holding its text unnamed, saves it "as".
void DesktopTest::linkGivenAtStartUpIsLoaded() {
    const std::string program = "; \xEE\xE1\xEC\xE5\xED\r\n>D\r\n3 5\r\n>P0\r\nR\r\nW\r\n>P3\r\n1\r\n";
    const QString link = LinkTo(program, "05_exchange");
    for (const QString& given : {link, link.mid(link.indexOf(QLatin1Char('#')) + 1)}) {
        Program p;
        p.desktop.openAtStart(given);
        QTRY_COMPARE(p.f.fileName->text(), QStringLiteral("05_exchange.zy"));
        QCOMPARE(FirstCommand(p), QStringLiteral("R"));
        QCOMPARE(p.f.inputLine->text(), QStringLiteral("3 5"));
        QVERIFY(p.windows.unitState.UnitPanel[3]->isVisibleTo(&p.windows.unitState));
        QVERIFY(p.ui.boxes.empty());
        QVERIFY(p.desktop.file().path().isEmpty());
        QVERIFY(p.desktop.editor().path().isEmpty());
        QVERIFY(p.desktop.editor().text().startsWith(QStringLiteral("; обмен")));
        QVERIFY(p.desktop.editor().text().contains(QStringLiteral(">P3")));

        p.f.inputLine->setText(QStringLiteral("7"));
        p.desktop.file().reload();  // F5, whose keys reloadKeysInEachWindow tries
        QCOMPARE(p.f.inputLine->text(), QStringLiteral("3 5"));
        QCOMPARE(p.ui.dialogs, 0);
    }

    Program untasked;
    untasked.desktop.openAtStart(LinkTo(">P0\nW\n", ""));
    QTRY_COMPARE(untasked.f.fileName->text(), QStringLiteral("ссылка.zy"));

    Program broken;
    const QString untaskedLink = LinkTo(program, "");
    broken.desktop.openAtStart(untaskedLink.left(untaskedLink.size() - 5));
    QTRY_COMPARE(broken.ui.boxes.size(), std::size_t(1));
    QCOMPARE(broken.ui.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(broken.ui.boxes[0].text, QString::fromStdString(zynt::BrokenLinkText()));
    QCOMPARE(broken.f.fileName->text(), QStringLiteral("нет файла"));

    // A file whose name reads as a link is still the file.
    QTemporaryDir dir;
    WriteFile(dir, "zy=AAAA", ">P0\nW\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Program named;
    named.desktop.openAtStart(QStringLiteral("zy=AAAA"));
    QDir::setCurrent(before);
    QTRY_COMPARE(named.f.fileName->text(), QStringLiteral("zy=AAAA"));
}

void DesktopTest::droppedFileLoadsOnEachWindow() {
    QTemporaryDir dir;
    Program p;
    const QUrl web(QStringLiteral("https://example.org/remote.zy"));
    int n = 0;
    for (QWidget* target : {static_cast<QWidget*>(&p.f), static_cast<QWidget*>(p.f.inputLine),
                            static_cast<QWidget*>(&p.windows.unitState),
                            static_cast<QWidget*>(&p.windows.programTable),
                            static_cast<QWidget*>(&p.windows.timeline)}) {
        const QString name = QStringLiteral("dropped%1.zy").arg(++n);
        const QString first = WriteFile(dir, qPrintable(name), ">P0\nW\n");
        const QString second = WriteFile(dir, "second.zy", ">P0\nR\n");
        // Not a local file, a folder, then two files: the first file loads.
        const auto data = Urls({web, QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(first),
                                QUrl::fromLocalFile(second)});
        QVERIFY2(Drop(*target, *data), qPrintable(target->objectName()));
        QCOMPARE(p.f.fileName->text(), name);
        QCOMPARE(FirstCommand(p), QStringLiteral("W"));
    }
    QCOMPARE(p.ui.dialogs, 0);
    QCOMPARE(p.f.inputLine->text(), QString());  // the drop did not land in the line as text

    // Nothing local: not taken, nothing loads.
    QVERIFY(!Drop(p.windows.programTable, *Urls({web})));
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("1 2 3"));
    QVERIFY(!Drop(p.f, *text));
    QCOMPARE(p.f.fileName->text(), QStringLiteral("dropped5.zy"));

    // While a run goes on automatically "Загрузить" is off, and so are drops.
    p.chooseSpeed(kVerySlow);
    p.click(p.f.startButton);
    QCOMPARE(p.buttons(), kRunning);
    QVERIFY(!Drop(p.f, *Urls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("second.zy")))})));
    QCOMPARE(p.f.fileName->text(), QStringLiteral("dropped5.zy"));
}

void DesktopTest::reloadKeysInEachWindow() {
    QTemporaryDir dir;
    Program p;
    QVERIFY(p.showActive(p.f));
    p.click(p.f.timelineButton);
    QVERIFY(QTest::qWaitForWindowExposed(&p.windows.timeline));

    // No file yet: F5 is "Загрузить", dialog and all.
    const QString path = WriteFile(dir, "prog.zy", ">P0\nW\n");
    p.ui.nextFile = path;
    QTest::keyClick(&p.f, Qt::Key_F5);
    QCOMPARE(p.ui.dialogs, 1);
    QCOMPARE(p.f.fileName->text(), QStringLiteral("prog.zy"));
    QCOMPARE(FirstCommand(p), QStringLiteral("W"));

    // From then on the file is read again without the dialog, in every window.
    p.chooseSpeed(kVerySlow);
    const std::pair<QWidget*, QKeyCombination> presses[] = {
        {&p.f, Qt::Key_F5},
        {&p.windows.unitState, Qt::Key_F5},
        {&p.windows.programTable, Qt::CTRL | Qt::Key_R},
        {&p.windows.timeline, Qt::Key_F5},
        {&p.windows.timeline, Qt::CTRL | Qt::Key_R},
        {&p.f, Qt::CTRL | Qt::Key_R},
    };
    int version = 0;
    for (const auto& [window, key] : presses) {
        // Paused, so that only the key loads the file again.
        p.click(p.f.startButton);
        p.click(p.f.stopButton);
        QCOMPARE(p.buttons(), kPaused);
        const QString command = QStringLiteral("M%1").arg(version++ % 2 ? "0" : "W");
        WriteFile(dir, "prog.zy", ">P0\n" + command.toStdString() + "\n");
        QVERIFY(p.showActive(*window));
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
        QCOMPARE(FirstCommand(p), command);
        QCOMPARE(p.buttons(), kIdle);  // as after "Загрузить": "Дальше" is off
        QCOMPARE(p.ui.dialogs, 1);
    }

    // While a run goes on automatically "Загрузить" is off, and so is F5.
    QVERIFY(p.showActive(p.f));
    p.click(p.f.startButton);
    WriteFile(dir, "prog.zy", ">P0\n1\n");
    QTest::keyClick(&p.f, Qt::Key_F5);
    QVERIFY(FirstCommand(p) != QStringLiteral("1"));
}

void DesktopTest::changedFileReloadsWhenIdleAndIsMarkedDuringARun() {
    QTemporaryDir dir;
    Program p;
    const QString path = WriteFile(dir, "edited.zy", ">P0\n1\n");
    p.load(path);
    QCOMPARE(FirstCommand(p), QStringLiteral("1"));

    // Idle: written in place, and twice by rename, the file loads again by itself.
    WriteFile(dir, "edited.zy", ">P0\n2\n");
    QTRY_COMPARE(FirstCommand(p), QStringLiteral("2"));
    SaveByRename(dir, path, ">P0\nM0\n");
    QTRY_COMPARE(FirstCommand(p), QStringLiteral("M0"));
    SaveByRename(dir, path, ">P0\nMW\n");
    QTRY_COMPARE(FirstCommand(p), QStringLiteral("MW"));
    QCOMPARE(p.f.fileName->text(), QStringLiteral("edited.zy"));
    QVERIFY(p.ui.boxes.empty());

    // Paused: only the name is marked, in the control panel.
    p.chooseSpeed(kVerySlow);
    p.click(p.f.startButton);
    p.click(p.f.stopButton);
    SaveByRename(dir, path, ">P0\nMR\n");
    QTRY_COMPARE(p.f.fileName->text(), QStringLiteral("edited.zy (изменён)"));
    QTest::qWait(kSettleWaitMs);
    QCOMPARE(FirstCommand(p), QStringLiteral("MW"));
    QCOMPARE(p.windows.programTable.fileName->text(), QStringLiteral("edited.zy"));
    QCOMPARE(p.buttons(), kPaused);

    // Running, or with a step pending: the same. The watch follows the renamed file.
    for (bool step : {false, true}) {
        p.click(step ? p.f.stepMode : p.f.autoMode);
        p.click(p.f.startButton);
        QVERIFY(p.timer.isActive());
        SaveByRename(dir, path, step ? ">P0\nM+\n" : ">P0\n0\n");
        QTest::qWait(kSettleWaitMs);
        QCOMPARE(FirstCommand(p), QStringLiteral("MW"));
        QCOMPARE(p.f.fileName->text(), QStringLiteral("edited.zy (изменён)"));
        if (!step) p.click(p.f.stopButton);
    }

    // F5 loads it and takes the mark away; a run that ends loads nothing.
    QVERIFY(p.showActive(p.f));
    QTest::keyClick(&p.f, Qt::Key_F5);
    QCOMPARE(FirstCommand(p), QStringLiteral("M+"));
    QCOMPARE(p.f.fileName->text(), QStringLiteral("edited.zy"));

    // Idle again after the run, the next save loads by itself, but not
    // while a box waits for its answer.
    QVERIFY(WaitFor([&] { return !p.timer.isActive(); }));
    QCOMPARE(p.buttons(), kIdle);
    QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("..."), QMessageBox::Ok,
                    &p.f);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    WriteFile(dir, "edited.zy", ">P0\nW\n");
    QTest::qWait(kSettleWaitMs);
    QCOMPARE(FirstCommand(p), QStringLiteral("M+"));
    box.close();
    QTRY_COMPARE(FirstCommand(p), QStringLiteral("W"));
    QCOMPARE(p.f.fileName->text(), QStringLiteral("edited.zy"));
}

void DesktopTest::vanishedFileIsNoErrorUntilReloaded() {
    QTemporaryDir dir;
    Program p;
    const QString path = WriteFile(dir, "gone.zy", ">P0\n1\n");
    p.load(path);
    QVERIFY(QFile::remove(path));
    QTest::qWait(kSettleWaitMs);
    QVERIFY(p.ui.boxes.empty());
    QCOMPARE(p.f.fileName->text(), QStringLiteral("gone.zy"));
    QCOMPARE(FirstCommand(p), QStringLiteral("1"));

    // Written anew under the name, it is followed again.
    WriteFile(dir, "gone.zy", ">P0\n2\n");
    QTRY_COMPARE(FirstCommand(p), QStringLiteral("2"));

    // Gone once more, F5 says that it cannot be read and keeps the program.
    QVERIFY(QFile::remove(path));
    QVERIFY(p.showActive(p.windows.programTable));
    QTest::keyClick(&p.windows.programTable, Qt::Key_F5);
    QCOMPARE(p.ui.boxes.size(), std::size_t(1));
    QCOMPARE(p.ui.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(p.ui.boxes[0].text.contains(QStringLiteral("Файл не найден.")));
    QCOMPARE(FirstCommand(p), QStringLiteral("2"));
    QCOMPARE(p.desktop.file().path(), path);
}

// However the file comes in again, the timeline keeps no picture of the run
// before, as after "Загрузить".
void DesktopTest::timelineStartsAfreshOnEveryLoad() {
    QTemporaryDir dir;
    Program p;
    QVERIFY(p.showActive(p.f));
    p.click(p.f.timelineButton);
    TimelineWindow& timeline = p.windows.timeline;
    QVERIFY(QTest::qWaitForWindowExposed(&timeline));
    const QString path = WriteFile(dir, "again.zy", ">P0\n1\n2\n");
    p.load(path);
    p.chooseSpeed(kVeryFast);
    const std::pair<const char*, std::function<void()>> loads[] = {
        {"F5", [&] { QTest::keyClick(&timeline, Qt::Key_F5); }},
        {"drop", [&] { QVERIFY(Drop(timeline, *Urls({QUrl::fromLocalFile(path)}))); }},
        {"saved", [&] { WriteFile(dir, "again.zy", ">P0\n1\n2\n"); }},
    };
    for (const auto& [how, load] : loads) {
        p.click(p.f.startButton);
        QVERIFY(WaitFor([&] { return p.idle(); }));
        QCOMPARE(timeline.TickLabel->text(), QStringLiteral("Такт 2 из 2"));
        QVERIFY(p.showActive(timeline));
        load();
        QTRY_VERIFY2(timeline.TickLabel->text() == QStringLiteral("Такт 0 из 0"), how);
    }
}

int main(int argc, char** argv) {
    ZyntApplication::UseUnscaledPixels();
    ZyntApplication app(argc, argv);
    DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_test.moc"
