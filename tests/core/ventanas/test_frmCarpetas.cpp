/*
 * Drives the folder picker in two ways: a helper runs ElegirCarpeta on a text field and presses a
 * button from inside the modal loop, while other tests build frmCarpetas directly and read its
 * fields. They check what returns to the field, which folder the tree opens at and that this
 * folder is scrolled into view. Separators are brought to one form before paths are compared.
 */
#include "apoyo/Entorno.h"
#include "core/Dialogos.h"
#include "core/Rutas.h"
#include "core/ventanas/DialogosQt.h"
#include "core/ventanas/frmCarpetas.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Runs ElegirCarpeta on a field with the program's own dialogs and presses
// a button of the picker (or its close box) once it shows.
QString elegir(const QString& inicial, const QString& boton, QString* inicio = nullptr)
{
    // The provider that was installed before is kept here and put back after the call, so that
    // later tests find it again.
    auto guion = InstalarProveedorDialogos(std::make_unique<DialogosQt>());
    QWidget w;
    auto* campo = new QLineEdit(inicial, &w);
    w.show();
    // The timer has to be set before ElegirCarpeta, which does not return until the picker closes;
    // it fires inside the picker's own event loop. The captured locals are still alive then.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmCarpetas*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not elegir.
        ASSERT_NE(d, nullptr);
        if (inicio)
            *inicio = QDir::fromNativeSeparators(d->Path());
        if (boton.isEmpty())
            d->close();
        else
            QTest::mouseClick(d->findChild<QPushButton*>(boton), Qt::LeftButton);
    });
    ElegirCarpeta(campo);
    InstalarProveedorDialogos(std::move(guion));
    return campo->text();
}

} // namespace

TEST(frmCarpetas, AcceptingAtOnceGivesBackTheStartFolder)
{
    pruebas::CarpetaTemporal t;
    QDir(t.ruta()).mkpath("COPIAS");
    const QString carpeta = QDir::toNativeSeparators(t.ruta("COPIAS"));
    EXPECT_EQ(elegir(carpeta, "btnAceptar"), carpeta);
    EXPECT_EQ(QDir::currentPath(), QDir(CarpetaDatos()).absolutePath());
}

TEST(frmCarpetas, MissingOrEmptyFolderStartsAtTheProgramFolder)
{
    for (const QString& inicial : {QString("/no/existe/nada"), QString()}) {
        QString inicio;
        elegir(inicial, "btnCancelar", &inicio);
        EXPECT_EQ(inicio, QDir(CarpetaDatos()).absolutePath()) << inicial.toStdString();
    }
}

TEST(frmCarpetas, CancelAndCloseBoxLeaveTheFieldAsItWas)
{
    pruebas::CarpetaTemporal t;
    const QString carpeta = QDir::toNativeSeparators(t.ruta());
    EXPECT_EQ(elegir(carpeta, "btnCancelar"), carpeta);
    // An empty button name makes elegir close the window instead of clicking a button.
    EXPECT_EQ(elegir(carpeta, QString()), carpeta);
}

TEST(frmCarpetas, TheChosenFolderIsTheOneTheTreeIsOpenAt)
{
    pruebas::CarpetaTemporal t;
    QDir(t.ruta()).mkpath("a/b");
    frmCarpetas d;
    d.carpeta = t.ruta("a");
    d.show();
    // The tree moves from a to a/b after the window opened, so a result taken from carpeta would
    // give a and fail.
    d.AbrirEn(t.ruta("a/b"));
    QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(d.Eleccion);
    EXPECT_EQ(QDir::fromNativeSeparators(d.Resultado), QDir::cleanPath(t.ruta("a/b")));
}

TEST(frmCarpetas, OpensScrolledToItsStartFolderShownSelected)
{
    // The start folder sorts after a long list of folders that load after it.
    pruebas::CarpetaTemporal t;
    // The names run from a0000 to a1499, padded to four digits; with zeta that makes the 1501 rows
    // awaited below.
    for (int i = 0; i < 1500; ++i)
        QDir(t.ruta()).mkpath(QStringLiteral("a%1").arg(i, 4, 10, QLatin1Char('0')));
    QDir(t.ruta()).mkpath(QStringLiteral("zeta"));
    frmCarpetas d;
    d.carpeta = t.ruta("zeta");
    d.resize(560, 560);
    d.show();
    QFileSystemModel* modelo = qobject_cast<QFileSystemModel*>(d.dirCarpetas->model());
    ASSERT_NE(modelo, nullptr);
    // The model loads folders in the background. The row count is part of the condition because
    // rows arriving later could still push a visible zeta out of view.
    const auto inicioVisible = [&] {
        const QModelIndex i = modelo->index(QDir::cleanPath(t.ruta("zeta")));
        return i.isValid() && d.dirCarpetas->selectionModel()->isSelected(i)
               && d.dirCarpetas->viewport()->rect().contains(d.dirCarpetas->visualRect(i))
               && modelo->rowCount(i.parent()) == 1501;
    };
    EXPECT_TRUE(QTest::qWaitFor(inicioVisible, 30000));
    EXPECT_EQ(QDir::fromNativeSeparators(d.Path()), QDir::cleanPath(t.ruta("zeta")));
}
