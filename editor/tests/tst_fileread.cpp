#include "editor/core/FileRead.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Q3V::core;

Q_DECLARE_METATYPE(FileReadError)

class tst_FileRead : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const auto &[name, size] :
             {std::pair{"small", 10}, std::pair{"bound", 100}, std::pair{"over", 101}, std::pair{"empty", 0}}) {
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(size, 'x'));
        }
        QVERIFY(QFile::link(path("small"), path("link")));
        QVERIFY(QFile::link(path("nowhere"), path("dangling")));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
        QCOMPARE(::mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);
    }

    void readsOnlyBoundedRegularFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FileReadError>("error");
        QTest::addColumn<int>("size");
        QTest::newRow("small file") << "small" << FileReadError::None << 10;
        QTest::newRow("exactly at the bound") << "bound" << FileReadError::None << 100;
        QTest::newRow("empty file") << "empty" << FileReadError::None << 0;
        QTest::newRow("link to a file") << "link" << FileReadError::None << 10;
        QTest::newRow("one byte over") << "over" << FileReadError::TooLarge << 0;
        QTest::newRow("missing") << "nowhere" << FileReadError::Missing << 0;
        QTest::newRow("dangling link") << "dangling" << FileReadError::Missing << 0;
        QTest::newRow("folder") << "folder" << FileReadError::NotRegular << 0;
        QTest::newRow("FIFO: refused at once, never opened") << "fifo" << FileReadError::NotRegular << 0;
        QTest::newRow("device") << "/dev/zero" << FileReadError::NotRegular << 0;
    }
    void readsOnlyBoundedRegularFiles()
    {
        QFETCH(QString, name);
        QFETCH(FileReadError, error);
        QFETCH(int, size);
        const FileRead read = readBoundedFile(name.startsWith(u'/') ? name : m_dir.filePath(name), 100);
        QCOMPARE(read.error, error);
        QCOMPARE(read.bytes.size(), size);
        QCOMPARE(describe(read.error, 100).isEmpty(), error == FileReadError::None);
    }

    void boundIsToldInGerman()
    {
        QCOMPARE(describe(FileReadError::TooLarge, MaxDocumentFileBytes),
                 QStringLiteral("Sie ist größer als 4.194.304 Bytes und damit keine gültige Datei dieser Art."));
    }
};

QTEST_GUILESS_MAIN(tst_FileRead)
#include "tst_fileread.moc"
