// The a3 and ContaSol export windows: the two packages side by side (title,
// section, page caption, boxes, listings), the settings saved at closing,
// "&Generar" with its boxes and what it says, a sheet button whose file
// cannot be written, a3's number range with its summary, and both windows
// on the salon's 1024×768 screen.

#include "ApoyoContabilidad.h"
#include "apoyo/ImprimirQt.h"
#include "accounting/ventanas/RegistroContabilidad.h"
#include "accounting/ventanas/frmEnlaceHojas.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "platform/office/ConvertirPdf.h"
#include "platform/settings/Configuracion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Fixture for both export windows. Each test starts from a clock fixed at 5 March 2024, no saved
// settings for either package, an empty output folder in enlace, and one invoice, number 100 of
// customer 12.
class VentanaHojas : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // Must come first: the base class provides the empresa that the later steps dereference.
        ConEmpresa::SetUp();
        // Set before any window is built, because the date boxes start on the clock's day; the
        // first test expects 5 March 2024 in txtFechaInicio.
        FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        // Closing a window saves its boxes, so values left by an earlier run would replace the
        // defaults the tests expect, such as level 8.
        BorrarConfiguracion("a3");
        BorrarConfiguracion("ContaSol");
        pruebas::FijarEurosYPesetas();
        pruebas::EmpresaContable(*empresa);
        RutaAplicacion = empresa->carpeta();
        enlace = empresa->ruta("enlace");
        QDir().mkpath(enlace);
        ASSERT_TRUE(pruebas::ConvertidorQueCopia(empresa->ruta("convertidor.sh")));
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 100}, {"Cliente", 12}, {"Moneda", 2},
                                                         {"Fecha", QDateTime(QDate(2024, 3, 5), QTime())}});
        // One unit at 100 with 21% I.V.A. comes to 121, the total the a3 summary must show.
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 100}, {"Linea", 1}, {"Cantidad", 1},
                                                       {"Precio", 100}, {"IVA", 21}});
    }
    // The clock, the application path and the PDF program outlive the fixture, so each is put back
    // before the base class takes the company down.
    void TearDown() override
    {
        BorrarConfiguracion("a3");
        BorrarConfiguracion("ContaSol");
        FijarProgramaConversionPdf(QString());
        RutaAplicacion.clear();
        FijarReloj({});
        ConEmpresa::TearDown();
    }
    QString enlace;
};

TEST_F(VentanaHojas, LasDosVentanasSegunSuPaquete)
{
    struct Caso {
        bool a3;
        const char* titulo;
        // Compared exactly, so the leading space and the missing accent of the ContaSol caption
        // count.
        const char* pagina1;
        // The order matters too: later tests reach the boxes by index, 0 being Clientes and 5
        // I.V.A. Repercudito for ContaSol.
        QStringList opciones;
        bool listados;
    } casos[] = {
        {true, "Enlace A3", "Configuración", {"Listado Ventas", "Listado Compras"}, true},
        {false, "Enlace Contasol", " Configuracion",
         {"Clientes", "Proveedores", "Apuntes", "Maestros", "I.V.A. Soportado", "I.V.A. Repercudito"}, false},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<VentanaEnlaceHojas> v;
        if (c.a3)
            v = std::make_unique<frm_a3>();
        else
            v = std::make_unique<frm_Contasol>();
        EXPECT_EQ(v->windowTitle(), c.titulo);
        EXPECT_EQ(v->SSTab1->tabText(1), c.pagina1);
        QStringList textos;
        for (QCheckBox* o : v->Opciones) {
            textos << o->text();
            EXPECT_FALSE(o->isChecked());
        }
        EXPECT_EQ(textos, c.opciones);
        // The pointer is null in the ContaSol window, so code shared by both must test it before
        // use.
        EXPECT_EQ(v->cmdListadosVentas != nullptr, c.listados);
        EXPECT_EQ(v->bdCampo[6]->text(), "8");
        EXPECT_EQ(v->bdCampo[10]->text(), "47510001");
        EXPECT_EQ(v->txtFechaInicio->date(), QDate(2024, 3, 5));
        // The account and the code are joined with zeros up to the 8 digits of bdCampo[6]: 430,
        // then 000, then 15.
        EXPECT_EQ(v->calSubcu("430", "15"), "43000015");
        v->bdCampo[0]->setText(enlace);
        v->bdCampo[7]->setText("70500000");
        // The window was never shown, but Qt sends the close event to hidden widgets too, and the
        // settings can be read straight after the call.
        v->close();
        // Each package has its own settings section, so the value is looked for under the name of
        // the window just closed.
        EXPECT_EQ(LeerConfiguracion(c.a3 ? "a3" : "ContaSol", "Ventas"), "70500000");
        EXPECT_EQ(LeerConfiguracion(c.a3 ? "a3" : "ContaSol", "Directorio"), enlace);
    }
}

TEST_F(VentanaHojas, GenerarHaceLoMarcadoYDiceQueSeEscribio)
{
    frm_Contasol v;
    v.bdCampo[0]->setText(enlace);
    // Nothing ticked: every step passes, nothing is written.
    v.CmdGenerar->click();
    // isVisibleTo asks whether the frame would show if its window did; isVisible would be false
    // here because the window is never shown.
    EXPECT_TRUE(v.FrmAviso->isVisibleTo(&v));
    EXPECT_EQ(v.lblMensaje->text(), "Proceso terminado");
    EXPECT_FALSE(v.progreso->isVisibleTo(&v));
    EXPECT_TRUE(v.cmdAceptar->isVisibleTo(&v));
    EXPECT_EQ(QDir(enlace).entryList(QDir::Files), QStringList());
    v.cmdAceptar->click();
    EXPECT_FALSE(v.FrmAviso->isVisibleTo(&v));

    v.Opciones[0]->setChecked(true); // Clientes
    v.Opciones[5]->setChecked(true); // I.V.A. Repercudito
    v.CmdGenerar->click();
    EXPECT_EQ(QDir(enlace).entryList(QDir::Files, QDir::Name), (QStringList{"CLI.xls", "IVR.xls"}));
    EXPECT_EQ(v.lblMensaje->text(), "Proceso terminado\nEscritos en " + enlace + ": CLI.xls, IVR.xls.");
    // The bar runs to 7 with only two boxes ticked, so its length is not the number of files
    // chosen.
    EXPECT_EQ(v.progreso->maximum(), 7);
    EXPECT_TRUE(dialogos().preguntas().empty());

    // Again: each file is asked about; one kept is named as not written.
    dialogos().responder(Respuesta::No);
    // Answers are used in the order they are queued: No goes to CLI.xls, asked first, and Si to
    // IVR.xls.
    dialogos().responder(Respuesta::Si);
    v.CmdGenerar->click();
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains("CLI.xls"));
    EXPECT_TRUE(v.lblMensaje->text().startsWith("Proceso terminado: no se han escrito todos los ficheros.\nNo se ha "
                                                "escrito "))
        << v.lblMensaje->text().toStdString();
    // IVR.xls is still written after CLI.xls was refused: keeping one file does not stop the rest.
    EXPECT_TRUE(v.lblMensaje->text().endsWith("ya existe y no se ha reemplazado.\nEscritos en " + enlace + ": IVR.xls."))
        << v.lblMensaje->text().toStdString();
}

TEST_F(VentanaHojas, UnBotonDeHojaQueNoPuedeEscribirLoDice)
{
    frm_a3 v;
    // This folder is never created, and the button must report that instead of creating it.
    v.bdCampo[0]->setText(empresa->ruta("no-existe"));
    dialogos().responder(Respuesta::Aceptar);
    v.cmdGenerarMaestros->click();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("No se ha escrito MAE.xls: no existe la carpeta"))
        << dialogos().preguntas()[0].texto.toStdString();
    // A code that does not fit the level: said, naming the customer.
    v.bdCampo[0]->setText(enlace);
    // With 4 digits, account 430 leaves room for one more, and code 12 needs two.
    v.bdCampo[6]->setText("4");
    dialogos().responder(Respuesta::Aceptar);
    v.CmdGenerarCliente->click();
    // The list of questions is not reset within this test, so the second message is at index 1.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains("El cliente 12: La subcuenta de la cuenta 430 con el código 12 no cabe"))
        << dialogos().preguntas()[1].texto.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(enlace).filePath("CLI.xls")));
}

TEST_F(VentanaHojas, ElIntervaloDeA3SeMuestraConSuResumenYSeUsa)
{
    frm_a3 v;
    // Shown for real because the checks below use isVisible, which needs a visible window.
    v.show();
    v.bdCampo[0]->setText(enlace);
    EXPECT_FALSE(v.frmRangos[0]->isVisible());
    // click() also emits clicked, as a user's press does; setChecked would emit only toggled.
    v.Opciones[0]->click();
    EXPECT_TRUE(v.frmRangos[0]->isVisible());
    EXPECT_FALSE(v.frmRangos[1]->isVisible());
    v.bdCampo[11]->setText("100");
    // setText does not move the focus, so the slot that fills in the summary is called by hand.
    v.on_bdCampo_lostFocus(11);
    EXPECT_EQ(v.etiNombre[11]->text(), QStringLiteral("Fecha: 05-03-2024 Total: 121,00 Cliente: 12 - Estética Ana"));
    v.bdCampo[12]->setText("100");
    v.CmdGenerar->click();
    EXPECT_EQ(QDir(enlace).entryList(QDir::Files), QStringList{"ventas.xls"});
    // The header plus one row for invoice 100, the only one in the range 100 to 100.
    EXPECT_EQ(v.gridExcel.size(), 2);
    EXPECT_EQ(v.progreso->maximum(), 2);
    // The date range is shown and taken: a day without invoices writes only the header.
    v.txtFechaInicio->setDate(QDate(2024, 3, 6));
    v.txtFechaFin->setDate(QDate(2024, 3, 6));
    v.CmdGenerarFacturasEmitidas->click();
    EXPECT_EQ(v.gridExcel.size(), 1);
    v.txtFechaInicio->setDate(QDate(2024, 3, 5));
    dialogos().responder(Respuesta::Si); // APU.xls is there already
    v.CmdGenerarFacturasEmitidas->click();
    // The start is back on the 5th while the end stays on the 6th, so the invoice is inside again:
    // the header plus three rows for it.
    EXPECT_EQ(v.gridExcel.size(), 4);
}

TEST_F(VentanaHojas, LasVentanasCabenEnLaPantallaDelSalon)
{
    // The windows are opened by name below, so their names must be registered first.
    RegistrarVentanasContabilidad();
    for (const char* nombre : {"frm_a3", "frm_Contasol"}) {
        pruebas::PantallaPrincipal pantalla;
        ASSERT_TRUE(AbrirVentanaRegistrada(QString::fromLatin1(nombre), AperturaVentana{}));
        // Pending layout events have to run before sizes and positions mean anything.
        QApplication::processEvents();
        QMdiSubWindow* marco = pantalla.area->activeSubWindow();
        ASSERT_NE(marco, nullptr);
        auto* v = qobject_cast<VentanaEnlaceHojas*>(marco->widget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->objectName(), nombre);
        // As it stands after "&Generar", with a3's ranges open.
        if (v->paquete() == hojas::Paquete::A3) {
            for (QCheckBox* o : v->Opciones)
                o->click();
            v->bdCampo[11]->setText("100");
            v->on_bdCampo_lostFocus(11);
            QApplication::processEvents();
            // A wrapped label needs heightForWidth pixels at its present width; with less, the
            // last lines of the summary would be cut.
            EXPECT_GE(v->etiNombre[11]->height(), v->etiNombre[11]->heightForWidth(v->etiNombre[11]->width()));
        }
        if (v->paquete() == hojas::Paquete::ContaSol) {
            // Every box ticked: the notice lists what was written.
            v->bdCampo[0]->setText(enlace);
            for (QCheckBox* o : v->Opciones)
                o->setChecked(true);
            v->CmdGenerar->click();
            EXPECT_TRUE(v->lblMensaje->text().startsWith("Proceso terminado\nEscritos en ")) << v->lblMensaje->text().toStdString();
        }
        // The a3 pass does not run "&Generar", so the notice is shown by hand to measure both
        // windows with it open.
        v->FrmAviso->setVisible(true);
        QApplication::processEvents();
        EXPECT_GE(v->lblMensaje->height(), v->lblMensaje->heightForWidth(v->lblMensaje->width())) << nombre;
        EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry())) << nombre;
        std::vector<QPushButton*> botones{v->CmdGenerar, v->cmdExit, v->btnAbrir[0], v->CmdGenerarCliente,
                                          v->CmdGenerarIVASoportado, v->CmdGenerarEfeaPagar, v->cmdAceptar};
        if (v->cmdListadosVentas)
            botones.insert(botones.end(), {v->cmdListadosVentas, v->btnBuscar[11], v->btnBuscar[14]});
        for (QPushButton* b : botones) {
            EXPECT_GE(b->height(), 48) << b->objectName().toStdString();
            // The '&' marks the shortcut and is not drawn, so it is taken out before measuring:
            // "&Generar" is measured as "Generar".
            EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'))) << b->objectName().toStdString();
            // The corner is mapped to the window's coordinates because a button's own position is
            // relative to its direct parent.
            EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
        }
        // Screenshots are saved only when this variable names a folder; otherwise nothing is
        // written.
        const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
        if (!carpeta.isEmpty()) {
            pantalla.principal.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + ".png"));
            v->SSTab1->setCurrentIndex(1);
            QApplication::processEvents();
            pantalla.principal.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + "-cuentas.png"));
        }
        // Closed, and its events run, while the main screen still exists, since that screen is
        // destroyed at the end of each pass.
        marco->close();
        QApplication::processEvents();
    }
}

} // namespace
