// An editor window holding the largest vehicle document, loaded from a file
// as a user would load it, and shown.
#pragma once

#include "bench/Answers.h"
#include "bench/LargestVehicle.h"
#include "editor/Form1.h"
#include "editor/core/Version.h"
#include "editor/tests/WindowControls.h"

#include <QFile>
#include <QTemporaryDir>

struct LargestInWindow
{
    QTemporaryDir dir;
    Answers answers;
    Q3V::Form1 window{answers, Q3V::Places{{QStringLiteral(LANG_DIR)}, {}, {}, 0, {}, {}, {}}};

    LargestInWindow()
    {
        answers.path = dir.filePath(QStringLiteral("largest.fz4"));
        QFile file(answers.path);
        file.open(QIODevice::WriteOnly);
        file.write(Q3V::core::writeDocument(largestVehicle(), Q3V::core::ProgramVersion));
        file.close();
        Q3VTest::WindowProbe::Laden(window, answers.path);
        // Shown, so that what is drawn is what the user would see.
        window.show();
    }
};
