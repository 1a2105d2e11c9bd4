// SPDX-License-Identifier: MIT
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>

#include "offscreen_main.h"
#include "tools/memo_file.h"
#include "ui_helpers.h"

using jovik::testing::ReadAll;
using jovik::testing::WriteFile;

namespace {

constexpr int kLines = 10;

// The child: after "go" on its standard input, ten memo lines "[TAG k] ", and before each
// of them a run of saves that a full disk cuts short, each of which must be taken back.
int AppendTen(const QByteArray& path, const QByteArray& tag) {
  char go = 0;
  if (std::fread(&go, 1, 1, stdin) != 1) return 2;
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit unlimited {};
  ::getrlimit(RLIMIT_FSIZE, &unlimited);
  jovik::MemoFile file(path);
  for (int k = 0; k < kLines; ++k) {
    for (int cut = 0; cut < 40; ++cut) {
      struct stat now {};
      ::stat(path.constData(), &now);
      // Room for three more bytes: the line is cut after them, or not begun when the other
      // instance has grown the file meanwhile.
      struct rlimit small = unlimited;
      small.rlim_cur = static_cast<rlim_t>(now.st_size) + 3;
      ::setrlimit(RLIMIT_FSIZE, &small);
      // A cut line that were kept would show in the file. One that found the other instance
      // holding the lock longer than a save waits (a busy machine) is kept for later, as the
      // program keeps it: with no event loop here, it is tried at once, still too large.
      if (file.Append(('[' + tag + " cut] ").toStdString()) == jovik::MemoFile::Saved::Kept) {
        (void)file.FinishPending();
      }
      ::setrlimit(RLIMIT_FSIZE, &unlimited);
    }
    const jovik::MemoFile::Saved saved =
        file.Append(('[' + tag + ' ' + QByteArray::number(k) + "] ").toStdString());
    if (saved == jovik::MemoFile::Saved::Failed) return 4;
    if (saved == jovik::MemoFile::Saved::Kept && !file.FinishPending()) return 5;
  }
  return 0;
}

// The child: one memo line, as whatever user it runs as.
int AppendOne(const QByteArray& path, const QByteArray& line) {
  return jovik::MemoFile(path).AppendLine(line.toStdString()) ? 0 : 1;
}

}  // namespace

class MemoSharingTest : public QObject {
  Q_OBJECT

 private slots:
  void twoInstancesAppendTwentyWholeLines();
  void aFileTheUserMayOnlyWriteGetsTheLine();
};

void MemoSharingTest::twoInstancesAppendTwentyWholeLines() {
  QTemporaryDir dir;
  const QString path = dir.filePath("JVKmemo.txt");
  WriteFile(path, "[earlier] \r\n");
  QProcess instances[2];
  const char* tags[2] = {"a", "b"};
  for (int i = 0; i < 2; ++i) {
    instances[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
    instances[i].start(QCoreApplication::applicationFilePath(),
                       {"--append-ten", path, QString::fromLatin1(tags[i])});
    QVERIFY(instances[i].waitForStarted());
  }
  // Both begin at once, so their saves interleave.
  for (QProcess& instance : instances) {
    instance.write("g");
    QVERIFY(instance.waitForBytesWritten());
  }
  for (QProcess& instance : instances) {
    QVERIFY(instance.waitForFinished(60000));
    QCOMPARE(instance.exitStatus(), QProcess::NormalExit);
    QCOMPARE(instance.exitCode(), 0);
  }
  const QByteArray text = ReadAll(path);
  QVERIFY2(text.startsWith("[earlier] \r\n"), text.left(80));
  QVERIFY2(text.endsWith("] \r\n"), text.right(80));
  QList<QByteArray> lines = text.split('\n');
  lines.removeFirst();  // the earlier line
  lines.removeLast();   // after the last line end
  QVERIFY2(lines.size() == 2 * kLines, ("not twenty lines:\n" + text).constData());
  int next[2] = {0, 0};  // each instance's lines in its own order, whole
  for (const QByteArray& line : lines) {
    const int i = line.startsWith("[a ") ? 0 : 1;
    const QByteArray want = '[' + QByteArray(tags[i]) + ' ' + QByteArray::number(next[i]) + "] \r";
    QVERIFY2(line == want, (line + " in\n" + text).constData());
    ++next[i];
  }
  QCOMPARE(next[0], kLines);
  QCOMPARE(next[1], kLines);
}

// Mode 222: appending needs only write access. Root may read anything, so as root the save
// runs in a child as the user nobody, who owns the file.
void MemoSharingTest::aFileTheUserMayOnlyWriteGetsTheLine() {
  QTemporaryDir dir;
  const QString path = dir.filePath("JVKmemo.txt");
  WriteFile(path, "[1] \r\n");
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0222), 0);
  const bool isRoot = ::geteuid() == 0;
  if (isRoot) {
    constexpr uid_t kNobody = 65534;
    QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), kNobody, kNobody), 0);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setChildProcessModifier([] {
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(9);
    });
    child.start(QCoreApplication::applicationFilePath(), {"--append-one", path, "[2] "});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
  } else {
    QVERIFY(jovik::MemoFile(QFile::encodeName(path)).AppendLine("[2] "));
  }
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
  QCOMPARE(ReadAll(path), QByteArray("[1] \r\n[2] \r\n"));
}

int main(int argc, char** argv) {
  jovik::testing::UseOffscreenPlatform();
  QCoreApplication app(argc, argv);
  if (argc == 4 && QByteArray(argv[1]) == "--append-ten") return AppendTen(argv[2], argv[3]);
  if (argc == 4 && QByteArray(argv[1]) == "--append-one") return AppendOne(argv[2], argv[3]);
  MemoSharingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "memo_sharing_test.moc"
