// The spreadsheet import window: its state when it opens, the kinds with
// their fields and the price-only box, the workbook and its sheets, the
// preview and the picker, editing an assignment, the refusals of the run,
// a run through the button with its summary and the remembered sheet, bad
// rows told with nothing written, and the window on a 1024×768 screen.

#include "ApoyoContabilidad.h"
#include "accounting/ventanas/RegistroContabilidad.h"
#include "accounting/ventanas/frmImportarExternos.h"
#include "apoyo/LibroPrueba.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/settings/Configuracion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Fixture for the import window: a workbook with three sheets is written for each test, and
// helpers drive the window as a user would. The window opened by abrir() belongs to the fixture,
// which deletes it in TearDown.
class VentanaImportar : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        pruebas::TablaCodigosBarras(*empresa);
        // A remembered sheet would fill the sheet list when the window opens, and the first test
        // expects that list empty.
        BorrarConfiguracion("Opciones", "HojaImportarDatosExternos");
        libro = empresa->ruta("tarifa.xlsx");
        // The sheets cover different cases: "Tarifa" has a text code with leading zeros and a
        // decimal price, "Otra" has other columns, and "Vacía" has no rows, not even a header.
        ASSERT_TRUE(pruebas::EscribirLibroPrueba(
            libro, {{"Tarifa", {{"Ref", "Nombre", "PVP 1"}, {"007", "Champú", 12.5}, {"B1", "Tinte", 8}}},
                    {"Otra", {{"Codigo", "Nombre"}, {7, "Ana"}}},
                    {"Vacía", {}}}));
    }
    void TearDown() override
    {
        // Deleted before the base class takes the company down, while what the window works on
        // still exists. The pointer is null if no window was opened, and deleting null does
        // nothing.
        delete ventana.data();
        BorrarConfiguracion("Opciones", "HojaImportarDatosExternos");
        ConEmpresa::TearDown();
    }
    // Call it once per test: a second call would overwrite the pointer, and the first window would
    // no longer be deleted.
    frmImportarExternos& abrir()
    {
        ventana = new frmImportarExternos;
        ventana->show();
        QApplication::setActiveWindow(ventana);
        // Keyboard focus only takes effect in an active window, and the assignment helper relies
        // on it. This is EXPECT_ because ASSERT_ cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
        return *ventana;
    }
    // Chooses the workbook through the file dialog: its first sheet loads.
    void examinar(frmImportarExternos& v)
    {
        // The answer is queued first because the slot opens the dialog and needs the reply before
        // it returns.
        dialogos().responder(Respuesta::Aceptar, libro);
        v.on_btnExaminar_clicked();
    }
    // Assigns a sheet column to a field through the picker.
    static void asignar(frmImportarExternos& v, const QString& campo, const QString& columna)
    {
        // The search covers the whole grid, not only the field names. When "PVP 1" is assigned to
        // "PVP 1", both hits are in the same row, so the first one still gives the right row.
        const QList<QTableWidgetItem*> f = v.gridFormato->findItems(campo, Qt::MatchExactly);
        // A failed ASSERT_ leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(f.isEmpty()) << campo.toStdString();
        v.gridFormato->setFocus();
        // Column 0 holds the field name and column 1 the sheet column assigned to it, the only one
        // that can be edited.
        v.gridFormato->setCurrentCell(f.front()->row(), 1);
        QTest::keyClick(v.gridFormato, Qt::Key_Return);
        ASSERT_TRUE(v.comColumna->isVisible());
        const int i = v.comColumna->findText(columna);
        ASSERT_GE(i, 0) << columna.toStdString();
        v.comColumna->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, so after setCurrentIndex the
        // signal is sent by hand. The tests do the same with the kind and sheet lists.
        emit v.comColumna->activated(i);
    }
    // A sheet "Tarifa" of these rows, its "Ref" and "PVP 1" assigned to
    // the article's reference and price, run through the button and
    // confirmed; the message that follows answered.
    void procesarReferenciasYPrecios(const QList<QVariantList>& filas)
    {
        // Replaces the fixture's workbook at the same path before the window reads it, so
        // examinar() loads these rows.
        ASSERT_TRUE(pruebas::EscribirLibroPrueba(libro, {{"Tarifa", filas}}));
        frmImportarExternos& v = abrir();
        examinar(v);
        asignar(v, "Referencia", "Ref");
        asignar(v, "PVP 1", "PVP 1");
        // Forgets the file dialog that examinar() went through, so the callers count questions
        // from the confirmation on.
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Si);
        dialogos().responder(Respuesta::Aceptar);
        v.on_btnProcesar_clicked();
    }
    static QStringList columna(const QTableWidget* g, int c)
    {
        QStringList r;
        // Every cell read must hold an item, even an empty one, since item() returns null for a
        // cell that has none.
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, c)->text();
        return r;
    }
    QString libro;
    // Becomes null by itself if the window is destroyed earlier, so TearDown cannot delete it
    // twice.
    QPointer<frmImportarExternos> ventana;
};

TEST_F(VentanaImportar, AlAbrirMuestraArticulosYSusOpciones)
{
    frmImportarExternos& v = abrir();
    EXPECT_EQ(v.windowTitle(), "Importación de Datos Externos");
    QStringList clases;
    for (int i = 0; i < v.comFichero->count(); ++i)
        clases << v.comFichero->itemText(i);
    EXPECT_EQ(clases, (QStringList{"Articulos", "Clientes", "Proveedores", "Familias", "Articulos por Codigos de Barras"}));
    EXPECT_EQ(v.comFichero->currentText(), "Articulos");
    const QStringList campos = columna(v.gridFormato, 0);
    EXPECT_EQ(campos.value(0), "Referencia");
    // The grid has as many rows as the Articulos table has fields, read from the definition so
    // that a new field does not break the test.
    EXPECT_EQ(campos.size(), qsizetype(empresa->bd().TableDefinition("Articulos").Fields.size()));
    EXPECT_FALSE(campos.contains("Linea"));
    EXPECT_TRUE(v.chkPrecios->isEnabled());
    EXPECT_FALSE(v.chkPrecios->isChecked());
    EXPECT_EQ(v.comSobreescribir->currentText(), "Si");
    EXPECT_EQ(v.comSobreescribir->count(), 3);
    EXPECT_TRUE(v.chkResumen->isChecked());
    EXPECT_FALSE(v.pbTraspaso->isVisible());
    EXPECT_EQ(v.cmdHojas->count(), 0);
}

TEST_F(VentanaImportar, CambiarDeClaseRehaceLosCamposYCargarOtraHojaLosConserva)
{
    frmImportarExternos& v = abrir();
    examinar(v);
    asignar(v, "Referencia", "Ref");
    v.chkPrecios->setChecked(true);
    v.comFichero->setCurrentIndex(1);
    emit v.comFichero->activated(1);
    // The price-only box applies to articles, so choosing Clientes disables it and also clears its
    // tick.
    EXPECT_FALSE(v.chkPrecios->isEnabled());
    EXPECT_FALSE(v.chkPrecios->isChecked());
    EXPECT_EQ(columna(v.gridFormato, 0).value(0), "Codigo");
    v.comFichero->setCurrentIndex(0);
    emit v.comFichero->activated(0);
    EXPECT_TRUE(v.chkPrecios->isEnabled());
    // Going back to Articulos enables the box but does not restore the tick.
    EXPECT_FALSE(v.chkPrecios->isChecked());
    // Joining the whole column gives an empty text only if no row kept an assignment.
    EXPECT_EQ(columna(v.gridFormato, 1).join(""), "") << "the assignments went with the kind";

    asignar(v, "Referencia", "Ref");
    v.cmdHojas->setCurrentIndex(1);
    emit v.cmdHojas->activated(1);
    // "Otra" has no "Ref" column, yet the assignment to "Ref" made on "Tarifa" must survive the
    // change of sheet.
    EXPECT_EQ(v.hojaMostrada().columnas, (QStringList{"Codigo", "Nombre"}));
    EXPECT_EQ(columna(v.gridFormato, 1).value(0), "Ref") << "another sheet keeps them";

    v.comFichero->setCurrentIndex(4);
    emit v.comFichero->activated(4);
    EXPECT_EQ(columna(v.gridFormato, 0), (QStringList{"Articulo", "Codigo Barras", "Descripcion", "Notas"}));
}

TEST_F(VentanaImportar, ElLibroDaSusHojasYLaPrimeraSeVe)
{
    // Saved before the window is created, because the window reads it while opening.
    GuardarConfiguracion("Opciones", "HojaImportarDatosExternos", "Otra");
    frmImportarExternos& v = abrir();
    EXPECT_EQ(v.cmdHojas->currentText(), "Otra") << "the sheet of the last run";
    examinar(v);
    QStringList hojas;
    for (int i = 0; i < v.cmdHojas->count(); ++i)
        hojas << v.cmdHojas->itemText(i);
    EXPECT_EQ(hojas, (QStringList{"Tarifa", "Otra", QStringLiteral("Vacía")}));
    EXPECT_EQ(v.cmdHojas->currentText(), "Tarifa") << "the first sheet, whatever was remembered";
    EXPECT_EQ(v.bdCampo[0]->text(), libro);
    // Two rows, not three: the first row of the sheet becomes the column headings.
    EXPECT_EQ(v.gridListados->model()->rowCount(), 2);
    EXPECT_EQ(v.gridListados->model()->headerData(2, Qt::Horizontal).toString(), "PVP 1");
    // The code stays text, so its leading zeros are kept.
    EXPECT_EQ(v.gridListados->model()->index(0, 0).data().toString(), "007");
    // The numeric cell 12.5 is shown with a decimal comma.
    EXPECT_EQ(v.gridListados->model()->index(0, 2).data().toString(), "12,5");
    QStringList picker;
    for (int i = 0; i < v.comColumna->count(); ++i)
        picker << v.comColumna->itemText(i);
    // "[Ninguno]" takes index 0, so each sheet column sits one place later than in the sheet:
    // "Ref", the first, is at 1.
    EXPECT_EQ(picker, (QStringList{"[Ninguno]", "Ref", "Nombre", "PVP 1"}));

    // A sheet with nothing in it leaves the picker empty.
    v.cmdHojas->setCurrentIndex(2);
    emit v.cmdHojas->activated(2);
    EXPECT_EQ(v.comColumna->count(), 0);
    // A sheet the workbook lacks is told; the preview stays.
    v.bdCampo[0]->setText(empresa->ruta("no-existe.xlsx"));
    dialogos().responder(Respuesta::Aceptar);
    v.CargarHojaOrigen(v.bdCampo[0]->text(), "Tarifa");
    // The first question is the file dialog of examinar(); the second is the error about the path
    // just set, where no workbook was written.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains("No existe el libro"));
}

TEST_F(VentanaImportar, LaAsignacionSeEditaConElSelector)
{
    frmImportarExternos& v = abrir();
    v.gridFormato->setFocus();
    v.gridFormato->setCurrentCell(0, 1);
    // Return opens the picker only once a sheet has given it columns.
    QTest::keyClick(v.gridFormato, Qt::Key_Return);
    EXPECT_FALSE(v.comColumna->isVisible()) << "no sheet loaded, nothing to pick";
    examinar(v);
    asignar(v, "Descripcion", "Nombre");
    EXPECT_FALSE(v.comColumna->isVisible());
    const int fila = v.gridFormato->findItems("Descripcion", Qt::MatchExactly).front()->row();
    EXPECT_EQ(v.gridFormato->item(fila, 1)->text(), "Nombre");
    // The picker opens on the current assignment.
    v.gridFormato->setFocus();
    v.gridFormato->setCurrentCell(fila, 1);
    v.EditarAsignacionColumna();
    EXPECT_EQ(v.comColumna->currentText(), "Nombre");
    v.comColumna->setCurrentIndex(0);
    emit v.comColumna->activated(0);
    // Choosing index 0 stores an empty text in the cell, not the label "[Ninguno]".
    EXPECT_EQ(v.gridFormato->item(fila, 1)->text(), "") << "[Ninguno] leaves it empty";
    asignar(v, "Descripcion", "Nombre");
    v.gridFormato->setFocus();
    v.gridFormato->setCurrentCell(fila, 1);
    QTest::keyClick(v.gridFormato, Qt::Key_Delete);
    EXPECT_EQ(v.gridFormato->item(fila, 1)->text(), "");
    // Delete clears the assignment alone; the field name beside it stays.
    EXPECT_EQ(v.gridFormato->item(fila, 0)->text(), "Descripcion");
    // The field names are never edited.
    v.gridFormato->setCurrentCell(fila, 0);
    v.EditarAsignacionColumna();
    EXPECT_FALSE(v.comColumna->isVisible());
}

TEST_F(VentanaImportar, ProcesarRechazaSinLibroOSinClaveYSinConfirmarNoHaceNada)
{
    frmImportarExternos& v = abrir();
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    // Without a workbook the run stops at this message and never reaches the confirmation.
    EXPECT_EQ(dialogos().textos(), QStringList{"Debe elegir alguna fichero externo de origen para importar."});
    dialogos().reiniciar();
    examinar(v);
    // A description alone is not enough: the run also needs a column for Referencia, the key that
    // tells which article each row is.
    asignar(v, "Descripcion", "Nombre");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{"Debe de elegir alguna columna del fichero de origen como campo Referencia"});
    dialogos().reiniciar();
    asignar(v, "Referencia", "Ref");
    dialogos().responder(Respuesta::No);
    v.on_btnProcesar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{"¿Confirma el inicio del proceso?"});
    EXPECT_TRUE(empresa->filas("Articulos", {"Referencia"}).isEmpty());
    // A run that was not confirmed leaves the articles untouched and does not remember the sheet
    // either.
    EXPECT_EQ(LeerConfiguracion("Opciones", "HojaImportarDatosExternos"), "");
}

TEST_F(VentanaImportar, UnaImportacionCompletaLoDiceYRecuerdaLaHoja)
{
    // With 007 already stored and B1 new, a single run meets both an existing code and a missing
    // one.
    empresa->insertar("Articulos", {{"Referencia", "007"}, {"Descripcion", "Viejo"}, {"PVP 1", 5}});
    frmImportarExternos& v = abrir();
    examinar(v);
    asignar(v, "Referencia", "Ref");
    asignar(v, "Descripcion", "Nombre");
    asignar(v, "PVP 1", "PVP 1");
    v.comSobreescribir->setCurrentText("Preguntar");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si); // confirm
    dialogos().responder(Respuesta::No); // do not overwrite 007
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    // The question comes up only for 007, and the total is 1 because the article that was kept is
    // not counted.
    EXPECT_EQ(dialogos().textos(), (QStringList{"¿Confirma el inicio del proceso?",
                                               "El registro con código 007 ya existe.\n¿Lo desea sobreescribir?",
                                               "Importación finalizada correctamente.\nTotal de Articulos importados: 1"}));
    EXPECT_EQ(empresa->filas("Articulos", {"Referencia", "Descripcion", "PVP 1"}),
              (QStringList{"007|Viejo|5", "B1|Tinte|8"}));
    // The sheet name is saved once an import has gone through, ready for the next time the window
    // opens.
    EXPECT_EQ(LeerConfiguracion("Opciones", "HojaImportarDatosExternos"), "Tarifa");
    EXPECT_FALSE(v.pbTraspaso->isVisible());

    // Price-only: the article there is takes its price; the summary off.
    dialogos().reiniciar();
    v.chkPrecios->setChecked(true);
    v.chkResumen->setChecked(false);
    v.comSobreescribir->setCurrentText("Si");
    // B1 came in with the first run; deleting it gives the price-only run a code that does not
    // exist.
    empresa->bd().Execute("DELETE * FROM [Articulos] WHERE [Referencia]='B1'");
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    // With the summary off the total is left out, but the count of unknown codes is still told.
    EXPECT_EQ(dialogos().textos(), (QStringList{"¿Confirma el inicio del proceso?",
                                               "Importación finalizada correctamente.\nCódigos que no existen y no se "
                                               "han importado: 1"}));
    // Descripcion is still assigned, yet "Viejo" stays and only the price goes from 5 to 12,5. B1
    // is not created.
    EXPECT_EQ(empresa->filas("Articulos", {"Referencia", "Descripcion", "PVP 1"}), QStringList{"007|Viejo|12,5"});
}

TEST_F(VentanaImportar, LasFilasMalasSeNombranYNoSeImportaNada)
{
    // Rows are numbered as in the sheet, with the header as row 1, so "A2" is reported as row 3.
    // "4,5.1" mixes comma and point and is not taken as a number.
    procesarReferenciasYPrecios({{"Ref", "PVP 1"}, {"A1", 3}, {"A2", "tres"}, {"A3", "4,5.1"}});
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[1].texto,
              "No se ha importado nada: estas filas tienen datos que no sirven.\n"
              "Fila 3, columna «PVP 1»: «tres» no es un número.\n"
              "Fila 4, columna «PVP 1»: «4,5.1» no es un número.");
    // A1 was correct but is not written either: one bad row stops the whole import, and all the
    // bad rows are listed together.
    EXPECT_TRUE(empresa->filas("Articulos", {"Referencia"}).isEmpty());
    EXPECT_EQ(LeerConfiguracion("Opciones", "HojaImportarDatosExternos"), "");
}

TEST_F(VentanaImportar, UnaFilaSinCodigoSeSaltaYSeDice)
{
    // Unlike a bad number, a missing code does not stop the run: of the three rows, two are
    // imported and one is counted as skipped.
    procesarReferenciasYPrecios({{"Ref", "PVP 1"}, {"A1", 3}, {QVariant(), 9}, {"A2", 4}});
    EXPECT_EQ(dialogos().textos(), (QStringList{"¿Confirma el inicio del proceso?",
                                               "Importación finalizada correctamente.\nTotal de Articulos importados: "
                                               "2\nFilas sin código que no se han importado: 1"}));
    EXPECT_EQ(empresa->filas("Articulos", {"Referencia", "PVP 1"}), (QStringList{"A1|3", "A2|4"}));
    EXPECT_EQ(LeerConfiguracion("Opciones", "HojaImportarDatosExternos"), "Tarifa");
}

TEST_F(VentanaImportar, LaVentanaCabeEnLaPantallaDelSalon)
{
    RegistrarVentanasContabilidad();
    pruebas::PantallaPrincipal pantalla;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmImportarExternos"), AperturaVentana{}));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmImportarExternos*>(marco->widget());
    ASSERT_NE(v, nullptr);
    // This window was opened through the main screen, not abrir(), so the fixture's pointer stays
    // null and TearDown has nothing to delete.
    examinar(*v);
    asignar(*v, "Referencia", "Ref");
    QApplication::processEvents();
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    for (QPushButton* b : {v->btnProcesar, v->btnCerrar, v->btnExaminar}) {
        EXPECT_GE(b->height(), 48) << b->objectName().toStdString();
        EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
    EXPECT_GE(v->gridFormato->viewport()->width(), 2 * 166);
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("importar-externos.png")));
    // The picker open over its cell.
    v->gridFormato->setFocus();
    v->gridFormato->setCurrentCell(1, 1);
    v->EditarAsignacionColumna();
    QApplication::processEvents();
    // geometry() is relative to the parent widget, so this comparison depends on the picker being
    // a child of the grid's viewport.
    EXPECT_TRUE(v->gridFormato->viewport()->rect().contains(v->comColumna->geometry()));
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("importar-externos-selector.png")));
    // The window is closed while the main screen that holds it still exists.
    marco->close();
    QApplication::processEvents();
}

} // namespace
