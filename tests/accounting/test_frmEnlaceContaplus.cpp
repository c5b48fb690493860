// The ContaPlus link window: its defaults and settings, the keys its fields
// take, the level rule, the summary of a range's ends, the run from its
// button with the mandatory fields, the question and the final message, a
// failure told with nothing changed, a load without the working files, and
// the window on the salon's 1024×768 screen.

#include "ApoyoContabilidad.h"
#include "accounting/contaplus/EnlaceContaplus.h"
#include "accounting/ventanas/RegistroContabilidad.h"
#include "accounting/ventanas/frmEnlaceContaplus.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "platform/settings/Configuracion.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// The tests share process-wide state: the clock, the stored settings of the link section, the
// application path and the main currency. SetUp fixes all of it and TearDown clears it, so
// anything global added to one must be added to the other.
class VentanaEnlace : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        FijarReloj(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
        // Settings left by an earlier run would replace the defaults that the tests expect.
        BorrarConfiguracion(contaplus::kSeccionEnlace);
        pruebas::EmpresaContable(*empresa);
        RutaAplicacion = empresa->carpeta();
        MonedaPrincipal = 2; // a company in euros
        // Both working tables start with no rows, so any row found later was written by the run. A
        // failed write stops SetUp, and the test body is then skipped.
        for (const auto& [nombre, campos] : {std::pair{contaplus::kDiario, pruebas::CamposDiarioPrueba()},
                                             {contaplus::kSubcuentas, pruebas::CamposSubcuentasPrueba()}})
            ASSERT_TRUE(pruebas::EscribirFichero(empresa->ruta(nombre), pruebas::FicheroDbf(campos, {}, QDate(2024, 1, 2))));
        // Customer 99 does not exist in the test company, which gives the summary its
        // missing-customer case; receipt 102 belongs to customer 7, who does.
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 101}, {"Cliente", 99},
                                                  {"Vencimiento", QDateTime(QDate(2024, 3, 1), QTime())},
                                                  {"Importe", 50}, {"Moneda", 2}});
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 102}, {"Cliente", 7},
                                                  {"Vencimiento", QDateTime(QDate(2024, 3, 15), QTime())},
                                                  {"Importe", 12.34}, {"Moneda", 2}});
        // One line of 1 × 100 with 21 % tax makes the total of 121,00 that the summary test
        // expects.
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 2400001}, {"Cliente", 12}, {"Moneda", 2},
                                                         {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}});
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 2400001}, {"Linea", 1}, {"Cantidad", 1},
                                                       {"Precio", 100}, {"IVA", 21}});
    }
    void TearDown() override
    {
        // The pointer turns null by itself if the window has already been destroyed, which avoids
        // a second delete. The window goes before the globals and the company it works with are
        // cleared.
        if (ventana)
            delete ventana.data();
        BorrarConfiguracion(contaplus::kSeccionEnlace);
        RutaAplicacion.clear();
        MonedaPrincipal = 0;
        FijarReloj({});
        ConEmpresa::TearDown();
    }
    // The fixture keeps ownership of the window and the caller gets a reference. Focus changes
    // need an active window, so the default waits for activation; false is for a window that
    // closes itself while loading.
    frmEnlaceContaplus& abrir(bool activa = true)
    {
        ventana = new frmEnlaceContaplus;
        ventana->show();
        if (activa) {
            QApplication::setActiveWindow(ventana);
            EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
        }
        return *ventana;
    }
    // The field takes the focus and loses it to the kind list.
    static void dejar(frmEnlaceContaplus& v, QLineEdit* campo)
    {
        // Setting a text from code does not run what the window does when a field is left, so the
        // tests move the focus for real. Events are processed after each step so that both the
        // arrival and the departure take effect.
        campo->setFocus();
        QApplication::processEvents();
        v.comFichero->setFocus();
        QApplication::processEvents();
    }
    QPointer<frmEnlaceContaplus> ventana;
};

TEST_F(VentanaEnlace, AlAbrirMuestraLosValoresPorDefectoYNoGuardaNada)
{
    // One setting is stored empty and the other with a value: the empty one must still show the
    // default 430, while 7000009 replaces the default sales account.
    GuardarConfiguracion(contaplus::kSeccionEnlace, "Clientes", "");
    GuardarConfiguracion(contaplus::kSeccionEnlace, "Ventas", "7000009");
    frmEnlaceContaplus& v = abrir();
    EXPECT_EQ(v.windowTitle(), "Enlace Contable");
    QStringList textos;
    // Fields 0 to 9 hold the link's settings; 10 and 11, the ends of the range, are left out
    // because they are not stored.
    for (int i = 0; i <= 9; ++i)
        textos << v.bdCampo[size_t(i)]->text();
    EXPECT_EQ(textos, (QStringList{contaplus::CarpetaEnlacePorDefecto(), "430", "400", "477", "472", "475", "7",
                                   "7000009", "6000001", "5700001"}));
    EXPECT_TRUE(textos[0].endsWith(QDir::separator()));
    QStringList clases;
    for (int i = 0; i < v.comFichero->count(); ++i)
        clases << v.comFichero->itemText(i);
    EXPECT_EQ(clases, (QStringList{"Facturas de Venta", "Facturas de Compra", "Recibos de Clientes", "Pagos a Proveedores"}));
    EXPECT_EQ(v.comFichero->currentIndex(), 0);
    EXPECT_FALSE(v.comFichero->isEditable());
    v.close();
    // The window showed 430 for this setting, yet the stored value must remain empty. Nivel was
    // never stored and must also read as empty.
    EXPECT_EQ(LeerConfiguracion(contaplus::kSeccionEnlace, "Clientes"), "") << "closing stores nothing";
    EXPECT_EQ(LeerConfiguracion(contaplus::kSeccionEnlace, "Nivel"), "");
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaEnlace, LosCamposDeCuentasYNumerosSoloTomanCifras)
{
    frmEnlaceContaplus& v = abrir();
    // The indices sample a root, the level, a subaccount and both ends of the range. Typing 4a.-3
    // leaves 43: rejected characters are skipped and a digit after them still goes in.
    for (int i : {1, 6, 9, 10, 11}) {
        v.bdCampo[size_t(i)]->clear();
        QTest::keyClicks(v.bdCampo[size_t(i)], "4a.-3");
        EXPECT_EQ(v.bdCampo[size_t(i)]->text(), "43") << i;
    }
    // The folder field must not inherit the digits-only rule, since a path needs letters, colon,
    // backslashes, hyphen and point.
    v.bdCampo[0]->clear();
    QTest::keyClicks(v.bdCampo[0], "C:\\Conta-Plus.1");
    EXPECT_EQ(v.bdCampo[0]->text(), "C:\\Conta-Plus.1");
    v.bdCampo[1]->clear();
    QTest::keyClicks(v.bdCampo[1], "43000");
    EXPECT_EQ(v.bdCampo[1]->text(), "430") << "a root takes three digits";

    // The subaccounts take 12 digits until the level is left; then the level's count.
    v.bdCampo[7]->clear();
    QTest::keyClicks(v.bdCampo[7], "12345678901234");
    EXPECT_EQ(v.bdCampo[7]->text(), "123456789012");
    // The new level counts only once the field is left. With 8, the ten digits typed next stop at
    // 12345678.
    v.bdCampo[6]->setText("8");
    dejar(v, v.bdCampo[6]);
    v.bdCampo[8]->clear();
    QTest::keyClicks(v.bdCampo[8], "1234567890");
    EXPECT_EQ(v.bdCampo[8]->text(), "12345678");
    EXPECT_EQ(v.bdCampo[7]->text(), "123456789012") << "a longer text already there is not cut";
    v.bdCampo[6]->clear();
    dejar(v, v.bdCampo[6]);
    v.bdCampo[9]->clear();
    QTest::keyClicks(v.bdCampo[9], "1234567890");
    EXPECT_EQ(v.bdCampo[9]->text(), "12345678") << "an empty level leaves the limit";
    // A pasted text is held to the same count.
    v.bdCampo[9]->clear();
    // Inserting goes through a different path from key presses, so a filter on keys alone would
    // let all ten digits in.
    v.bdCampo[9]->insert("1234567890");
    EXPECT_EQ(v.bdCampo[9]->text(), "12345678");
    // The limit must be able to grow as well as shrink: at level 10, twelve inserted digits are
    // held to ten.
    v.bdCampo[6]->setText("10");
    dejar(v, v.bdCampo[6]);
    v.bdCampo[9]->clear();
    v.bdCampo[9]->insert("123456789012");
    EXPECT_EQ(v.bdCampo[9]->text(), "1234567890");
}

TEST_F(VentanaEnlace, EscapeRetrocedeCtrlSCierraYF4SoloBuscaEnLosNumeros)
{
    frmEnlaceContaplus& v = abrir();
    // Starting at the second root gives Escape a field to go back to; Return then comes forward to
    // the same place.
    v.bdCampo[2]->setFocus();
    QTest::keyClick(v.bdCampo[2], Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.bdCampo[1]->hasFocus());
    QTest::keyClick(v.bdCampo[1], Qt::Key_Return);
    EXPECT_TRUE(v.bdCampo[2]->hasFocus());
    // Field 2 is a root, not a document number, so F4 must open nothing here.
    QTest::keyClick(v.bdCampo[2], Qt::Key_F4);
    EXPECT_TRUE(dialogos().preguntas().empty());
    QTest::keyClick(v.bdCampo[2], Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(v.isVisible());
}

TEST_F(VentanaEnlace, AlDejarUnNumeroSeResumeSuDocumento)
{
    frmEnlaceContaplus& v = abrir();
    // The summary appears when the field is left, not when its text is set.
    v.bdCampo[10]->setText("2400001");
    dejar(v, v.bdCampo[10]);
    EXPECT_EQ(v.etiNombre[10]->text().toStdString(), "Fecha: 15-03-2024 Total: 121,00 Cliente: 12 - Estética Ana");
    v.comFichero->setCurrentIndex(2);
    EXPECT_EQ(v.etiNombre[10]->text().toStdString(), "Fecha: 15-03-2024 Total: 121,00 Cliente: 12 - Estética Ana")
        << "choosing another kind leaves the labels";
    // The kind is now customer receipts, so 101 is looked up among them, and customer 99 gives the
    // text for one who does not exist.
    v.bdCampo[11]->setText("101");
    dejar(v, v.bdCampo[11]);
    EXPECT_EQ(v.etiNombre[11]->text().toStdString(), "Vcto: 01-03-2024 Importe: 50,00 Cliente: 99 -  ¡¡ NO EXISTE !! ");
    v.bdCampo[11]->setText("102");
    dejar(v, v.bdCampo[11]);
    EXPECT_EQ(v.etiNombre[11]->text().toStdString(),
              "Vcto: 15-03-2024 Importe: 12,34 Cliente: 7 - Peluquería y Estética Lola Pérez S.L.");
}

TEST_F(VentanaEnlace, ProcesarPideElIntervaloPreguntaYTraspasa)
{
    frmEnlaceContaplus& v = abrir();
    const QString enlace = empresa->ruta("enlace");
    // The link folder has to exist beforehand, because a run into a missing one is refused.
    QDir().mkpath(enlace);
    v.bdCampo[0]->setText(enlace);
    v.comFichero->setCurrentIndex(2);

    // Answers are queued before the handler is called, since it shows its messages and returns
    // within that one call.
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{"Desde Número:. Campo a rellenar obligatorio."});
    // Clearing the recorded messages lets each step compare against exactly one text.
    dialogos().reiniciar();
    // With only the first end filled in, the check moves on to the second, which shows that the
    // ends are verified in order and before the question.
    v.bdCampo[10]->setText("101");
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{"Hasta Número:. Campo a rellenar obligatorio."});
    dialogos().reiniciar();

    v.bdCampo[11]->setText("102");
    // The range is now complete, so the question appears; answering No must leave both the
    // settings and the link folder untouched.
    dialogos().responder(Respuesta::No);
    v.on_btnProcesar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{"¿Confirma el inicio del proceso?"});
    EXPECT_EQ(LeerConfiguracion(contaplus::kSeccionEnlace, "Directorio"), "") << "No stores nothing";
    EXPECT_FALSE(QFileInfo::exists(QDir(enlace).filePath(contaplus::kDiarioEnlace)));
    dialogos().reiniciar();

    // The answers are used in order: Yes for the question, then Accept for the final message.
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    // Asserted because the lines below read the second message by its index.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[1].texto, "Proceso teminado con éxito.\n2  Recibos de Clientes traspasados.");
    EXPECT_EQ(dialogos().preguntas()[1].titulo, "Enlace Contable");
    EXPECT_EQ(LeerConfiguracion(contaplus::kSeccionEnlace, "Directorio"), enlace);
    // This account was never typed in the test, so the run stores the defaults shown as well as
    // the fields that were changed.
    EXPECT_EQ(LeerConfiguracion(contaplus::kSeccionEnlace, "Tesoreria"), "5700001");
    // The journal in the link folder must be a byte-for-byte copy of the working journal after the
    // run.
    EXPECT_EQ(pruebas::LeerFichero(QDir(enlace).filePath(contaplus::kDiarioEnlace)),
              pruebas::LeerFichero(empresa->ruta(contaplus::kDiario)));
    // Byte 4 is the low byte of the row count in a dBASE header. Two receipts leave four rows in a
    // journal that began empty, whereas the final message counts receipts, not rows.
    EXPECT_EQ(quint8(pruebas::LeerFichero(empresa->ruta(contaplus::kDiario))[4]), 4);
    EXPECT_EQ(v.bdCampo[10]->text(), "101") << "the range stays for another run";
}

TEST_F(VentanaEnlace, UnTraspasoQueFallaLoDiceYNoCambiaNada)
{
    frmEnlaceContaplus& v = abrir();
    // The journal is read before the run so that its header date and count can be compared too,
    // not only its rows.
    const QByteArray antes = pruebas::LeerFichero(empresa->ruta(contaplus::kDiario));
    // This folder is never created. The failure appears after the question has been accepted,
    // hence two messages in all.
    v.bdCampo[0]->setText(empresa->ruta("no-existe"));
    v.comFichero->setCurrentIndex(2);
    v.bdCampo[10]->setText("101");
    v.bdCampo[11]->setText("102");
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnProcesar_clicked();
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains("No existe la carpeta de enlace"));
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains("No se ha traspasado nada"));
    EXPECT_EQ(pruebas::LeerFichero(empresa->ruta(contaplus::kDiario)), antes);
}

TEST_F(VentanaEnlace, SinLosFicherosDeTrabajoLaVentanaLoDiceYSeCierra)
{
    // Only the subaccounts table is removed; the journal stays, so one missing file is enough to
    // stop the load.
    QFile::remove(empresa->ruta(contaplus::kSubcuentas));
    // The answer has to be ready before the window is created, because the message comes up while
    // it is opening.
    dialogos().responder(Respuesta::Aceptar);
    frmEnlaceContaplus& v = abrir(false);
    EXPECT_FALSE(v.CargaCorrecta());
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    // A fresh installation: the message says whose files these are, and where they go.
    const QString texto = dialogos().preguntas()[0].texto;
    for (const QString& dice : {QStringLiteral("No se encuentra el fichero XSUBCTA.DBF"),
                                QStringLiteral("escribe en los ficheros del propio ContaPlus"),
                                QStringLiteral("que crea ContaPlus"),
                                QStringLiteral("carpeta de datos del programa, ") + QDir::toNativeSeparators(empresa->carpeta()),
                                QStringLiteral("BRINVALOTO_DATA"), QStringLiteral("«Carpeta de Enlace»")})
        EXPECT_TRUE(texto.contains(dice)) << dice.toStdString() << "\n" << texto.toStdString();
    // The window does not close within the opening call, so events need time to run. Afterwards it
    // may be hidden or already destroyed, so the guarded pointer is checked and the reference is
    // no longer used.
    QTest::qWait(20);
    EXPECT_TRUE(!ventana || !ventana->isVisible());
}

TEST_F(VentanaEnlace, LaVentanaCabeEnLaPantallaDelSalon)
{
    // The window is opened by its name, so the registration has to come first. This test does not
    // use abrir, so the fixture's pointer stays null and TearDown has no window to delete.
    RegistrarVentanasContabilidad();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana datos;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmEnlaceContaplus"), datos));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmEnlaceContaplus*>(marco->widget());
    ASSERT_NE(v, nullptr);
    // A summary is filled in before measuring, so the layout is checked with a long text in place.
    v->bdCampo[10]->setText("2400001");
    dejar(*v, v->bdCampo[10]);
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    // Each button must measure at least 48 pixels both ways and be wider than its caption. The &
    // that marks the shortcut key is removed from a copy of the text because it is not drawn.
    for (QPushButton* b : {v->btnProcesar, v->btnSalir, v->btnAbrir[0], v->btnBuscar[10], v->btnBuscar[11]}) {
        EXPECT_GE(b->height(), 48) << b->objectName().toStdString();
        EXPECT_GE(b->width(), 48) << b->objectName().toStdString();
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'))) << b->objectName().toStdString();
        // A button may sit inside another container, so its corner is translated to window
        // coordinates before checking that it lies fully inside.
        EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
    // The list can hold null entries, which are skipped; a label narrower than its size hint would
    // show its text cut off.
    for (QLabel* l : v->etiCampo)
        if (l)
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    // The screenshot is saved only when the variable names a folder, and no check depends on it.
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("enlace-contaplus.png")));
    marco->close();
    QApplication::processEvents();
}

} // namespace
