// The customers window offscreen: a record is checked before it is stored
// and a refused save leaves the table as it was with the typed data on
// screen; the point of sale's quick add hands the new customer back, or an
// existing one chosen by legal name; "Calcular IBAN" and the control digits
// never store a marker nor replace typed digits; deleting a customer that
// documents carry says how many.

#include "ApoyoClientes.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/UtilidadesSistema.h"
#include "masters/ventanas/frmClientes.h"
#include "platform/settings/Configuracion.h"
#include "ui/PestanasHistorial.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <vector>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class VentanaClientes : public pruebas::ConClientes {
protected:
    void SetUp() override
    {
        ConClientes::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C41"), QStringLiteral("C42"), QStringLiteral("C43"), QStringLiteral("C44")});
        UsuarioActual = QStringLiteral("ana");
    }
    void TearDown() override
    {
        v.reset();
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ActivarBusquedaRazonSocial"), QString());
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC"), QString());
        UsuarioActual.clear();
        ConClientes::TearDown();
    }
    frmClientes& nuevaVentana()
    {
        v = std::make_unique<frmClientes>();
        return *v;
    }
    // A new customer with a name and a tax number.
    void empezarAlta(frmClientes& w, const QString& nombre = QStringLiteral("Carla Gil"),
                     const QString& nif = QStringLiteral("12345678Z"))
    {
        w.nuevo_registro();
        ASSERT_TRUE(w.EnAlta());
        w.campo(1)->setText(nombre);
        w.campo(13)->setText(nif);
    }
    void cuenta(frmClientes& w, const QString& dc)
    {
        w.campo(33)->setText(QStringLiteral("2100"));
        w.campo(34)->setText(QStringLiteral("0418"));
        w.campo(35)->setText(dc);
        w.campo(36)->setText(QStringLiteral("0200051332"));
    }
    std::unique_ptr<frmClientes> v;
};

TEST_F(VentanaClientes, ANewCustomerIsStoredWithItsDefaults)
{
    frmClientes& w = nuevaVentana();
    empezarAlta(w);
    EXPECT_EQ(w.textoCampo(0), QStringLiteral("9")); // the next code after 8
    w.campo(20)->clear();                          // an empty rate is stored as 1
    cuenta(w, QStringLiteral("45"));
    w.campo(48)->setText(QStringLiteral("ES91"));
    w.campo(50)->setText(QStringLiteral("CAIXESBBXXX"));
    ASSERT_TRUE(w.guarda_registro());
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [Razon Social], [Tarifa], [Copias], [Impuestos], [Portes], [Publicidad], [IBAN], "
                       "[Antiguedad] FROM [Clientes] WHERE [Codigo]=9"),
        dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Carla Gil"));
    EXPECT_EQ(rs.value(1).toInt(), 1);
    EXPECT_EQ(rs.value(2).toInt(), 1);
    EXPECT_EQ(rs.value(3).toString(), QStringLiteral("I"));
    EXPECT_EQ(rs.value(4).toString(), QStringLiteral("D"));
    EXPECT_FALSE(rs.value(5).toBool());
    EXPECT_EQ(rs.value(6).toString(), QStringLiteral("ES91"));
    EXPECT_EQ(rs.value(7).toDate(), QDate(2024, 3, 15));
    EXPECT_FALSE(w.EnAlta());
}

// A walk-in customer gives no NIF: the record is stored without one, and
// shown again its empty zone and agent name nothing, not a missing code.
TEST_F(VentanaClientes, AWalkInCustomerIsStoredWithoutNifAndShowsNoMissingZoneOrAgent)
{
    frmClientes& w = nuevaVentana();
    empezarAlta(w, QStringLiteral("Paseante"), QString());
    ASSERT_TRUE(w.guarda_registro());
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [NIF], [Zona], [Representante] FROM [Clientes] WHERE [Razon Social]='Paseante'"),
        dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.value(0).toString().isEmpty());
    rs.Close();
    w.ejecutarBoton(QStringLiteral("primero"));
    w.ejecutarBoton(QStringLiteral("ultimo"));
    ASSERT_EQ(w.textoCampo(1), QStringLiteral("Paseante"));
    EXPECT_EQ(w.etiNombre.at(14)->text(), QString());
    EXPECT_EQ(w.etiNombre.at(17)->text(), QString());
}

class RechazosCliente : public VentanaClientes, public ::testing::WithParamInterface<pruebas::CasoRechazoPersona> {};

TEST_P(RechazosCliente, ARefusedSaveSaysWhyAndKeepsWhatWasTyped)
{
    const pruebas::CasoRechazoPersona& c = GetParam();
    frmClientes& w = nuevaVentana();
    empezarAlta(w);
    cuenta(w, QStringLiteral("45"));
    w.campo(c.campo)->setText(QString::fromUtf8(c.valor));
    const qint64 antes = filas(QStringLiteral("Clientes"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(w.guarda_registro());
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas().front().texto.contains(QString::fromUtf8(c.mensaje)))
        << dialogos().preguntas().front().texto.toStdString();
    EXPECT_EQ(filas(QStringLiteral("Clientes")), antes);
    EXPECT_TRUE(w.EnAlta());
    EXPECT_EQ(w.textoCampo(c.campo), QString::fromUtf8(c.valor));
    EXPECT_EQ(w.textoCampo(1), QStringLiteral("Carla Gil"));
}

INSTANTIATE_TEST_SUITE_P(Campos, RechazosCliente, ::testing::ValuesIn(pruebas::CasosRechazoPersona()),
                         pruebas::NombreCasoRechazo);

TEST_F(VentanaClientes, ThePointOfSalesQuickAddHandsTheNewCustomerBack)
{
    frmClientes& w = nuevaVentana();
    w.AltaTPV = true;
    w.activar();
    ASSERT_TRUE(w.EnAlta());
    EXPECT_FALSE(w.tabFichero->isTabEnabled(3));
    w.campo(1)->setText(QStringLiteral("Dora Paz"));
    // Coming back from a dialog neither restarts the add nor drops the name.
    w.activar();
    EXPECT_EQ(w.textoCampo(1), QStringLiteral("Dora Paz"));
    w.campo(13)->setText(QStringLiteral("X1234567L"));
    ASSERT_TRUE(w.guarda_registro());
    QApplication::processEvents();
    EXPECT_TRUE(w.Eleccion);
    EXPECT_EQ(w.Resultado1, QStringLiteral("9"));
    EXPECT_EQ(filas(QStringLiteral("Clientes")), 3);
}

TEST_F(VentanaClientes, TheOpenerShowsTheWindowModallyAndReturnsTheCode)
{
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<frmClientes*>(w)) {
                c->activar();
                c->campo(1)->setText(QStringLiteral("Eva Sanz"));
                c->campo(13)->setText(QStringLiteral("B12345674"));
                c->guarda_registro();
            }
    });
    EXPECT_EQ(AbrirAltaClienteTpvVentana(), std::optional<QString>(QStringLiteral("9")));
}

TEST_F(VentanaClientes, ClosingTheQuickAddWithoutSavingReturnsNothing)
{
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<frmClientes*>(w)) {
                c->activar(); // the new customer is under way (its activation, whenever it comes, does it once)
                c->close();
            }
    });
    dialogos().responder(Respuesta::No); // the new customer is not saved
    EXPECT_EQ(AbrirAltaClienteTpvVentana(), std::nullopt);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas().front().texto,
              QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
    EXPECT_EQ(filas(QStringLiteral("Clientes")), 2);
}

TEST_F(VentanaClientes, TheLegalNameShortcutReturnsTheExistingCustomerAndAsksWhenNamesRepeat)
{
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ActivarBusquedaRazonSocial"), QStringLiteral("Si"));
    {
        frmClientes& w = nuevaVentana();
        w.AltaTPV = true;
        w.activar();
        w.campo(1)->setText(QStringLiteral("bea ruiz"));
        w.salirDeCampo(1);
        QApplication::processEvents();
        EXPECT_TRUE(w.Eleccion);
        EXPECT_EQ(w.Resultado1, QStringLiteral("8"));
    }
    Cliente(empresa->bd(), 12, QStringLiteral("Bea Ruiz"), QStringLiteral("Y1234567X"));
    frmClientes& w = nuevaVentana();
    w.AltaTPV = true;
    w.activar();
    w.campo(1)->setText(QStringLiteral("Bea Ruiz"));
    dialogos().responderTexto(QStringLiteral("12"));
    w.salirDeCampo(1);
    QApplication::processEvents();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas().front().texto.contains(QStringLiteral("8 - Bea Ruiz")));
    EXPECT_TRUE(dialogos().preguntas().front().texto.contains(QStringLiteral("12 - Bea Ruiz")));
    EXPECT_TRUE(w.Eleccion);
    EXPECT_EQ(w.Resultado1, QStringLiteral("12"));
    EXPECT_EQ(filas(QStringLiteral("Clientes")), 3); // nothing added
}

// Each look-up made on leaving a field, made to fail (its table renamed), is
// told with the standard error box and takes nothing: no customer chosen by
// legal name, no bank name or BIC, no agent's name; nothing is stored.
TEST_F(VentanaClientes, ALookUpThatFailsOnLeavingAFieldIsToldAndTakesNothing)
{
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ActivarBusquedaRazonSocial"), QStringLiteral("Si"));
    // The bank entities as an upgrade step creates them, with the one looked up.
    empresa->bd().Execute(QStringLiteral("CREATE TABLE [BIC] ([NRBE] TEXT(4), [Bic] TEXT(11), [Nombre] TEXT(40))"));
    empresa->insertar(QStringLiteral("BIC"), {{"NRBE", "2100"}, {"Bic", "CAIXESBBXXX"}, {"Nombre", "CAIXABANK"}});
    struct Caso {
        const char* tabla;
        int campo;
        const char* texto;
        std::vector<int> vacios; // fields that take nothing from it
    };
    const Caso casos[] = {
        {"Clientes", 1, "bea ruiz", {}},       // the legal name looked for (point-of-sale quick add)
        {"BIC", 33, "2100", {27, 50}},        // the bank's name and BIC
        {"Representantes", 17, "3", {}},       // the agent's name
    };
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    const int clientes = filas(QStringLiteral("Clientes"));
    for (const Caso& c : casos) {
        const QString tabla = QString::fromUtf8(c.tabla);
        SCOPED_TRACE(c.tabla);
        frmClientes& w = nuevaVentana();
        w.AltaTPV = true;
        w.activar();
        ASSERT_TRUE(w.EnAlta());
        pruebas::RenombrarTabla(empresa->bd(), fichero, tabla, tabla + QStringLiteral(" fuera"));
        w.campo(c.campo)->setText(QString::fromUtf8(c.texto));
        dialogos().responder(Respuesta::Aceptar);
        w.salirDeCampo(c.campo);
        QApplication::processEvents();
        ASSERT_EQ(dialogos().textos().size(), 1) << dialogos().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")))
            << dialogos().textos()[0].toStdString();
        EXPECT_FALSE(w.Eleccion);
        EXPECT_EQ(w.textoCampo(c.campo), QString::fromUtf8(c.texto)); // the field stays as typed
        for (int i : c.vacios)
            EXPECT_EQ(w.textoCampo(i), QString()) << i;
        if (w.etiNombre.count(c.campo))
            EXPECT_EQ(w.etiNombre[c.campo]->text(), QString());
        pruebas::RenombrarTabla(empresa->bd(), fichero, tabla + QStringLiteral(" fuera"), tabla);
        v.reset();
        EXPECT_EQ(filas(QStringLiteral("Clientes")), clientes);
        dialogos().reiniciar();
    }
}

TEST_F(VentanaClientes, CalculatingTheIbanStoresNothingWhenCancelled)
{
    frmClientes& w = nuevaVentana();
    empezarAlta(w);
    cuenta(w, QStringLiteral("45"));
    dialogos().responder(Respuesta::Cancelar);
    w.cmdCalculoIban_Click();
    EXPECT_EQ(w.textoCampo(48), QString());
    dialogos().responderTexto(QStringLiteral("es"));
    w.cmdCalculoIban_Click();
    EXPECT_EQ(w.textoCampo(48), QStringLiteral("ES91"));
}

TEST_F(VentanaClientes, LeavingTheAccountWritesMissingDigitsButNeverReplacesTypedOnes)
{
    frmClientes& w = nuevaVentana();
    empezarAlta(w);
    cuenta(w, QString());
    w.salirDeCampo(36);
    EXPECT_EQ(w.textoCampo(35), QStringLiteral("45"));
    w.campo(35)->setText(QStringLiteral("54"));
    dialogos().responder(Respuesta::Aceptar);
    w.salirDeCampo(36);
    EXPECT_EQ(w.textoCampo(35), QStringLiteral("54"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas().front().texto.contains(QStringLiteral("dígito de control")));
}

TEST_F(VentanaClientes, DeletingACustomerThatDocumentsCarryWarnsWithTheirCount)
{
    frmClientes& w = nuevaVentana();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
    dialogos().responder(Respuesta::No);
    w.elimina_registro();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas().front().texto.contains(QStringLiteral("11 documento(s)")));
    EXPECT_EQ(filas(QStringLiteral("Clientes")), 2);
}

TEST_F(VentanaClientes, TheHistoryTabsShowTheBalanceAsANumberBehindTheText)
{
    frmClientes& w = nuevaVentana();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
    PestanasHistorial& h = *w.historial;
    h.CalcularEstadisticas();
    ASSERT_EQ(h.lvEstadisticas->model()->rowCount(), 16);
    EXPECT_EQ(h.lvEstadisticas->model()->index(0, 0).data().toString(), QStringLiteral("Saldo Actual"));
    EXPECT_EQ(h.lvEstadisticas->model()->index(0, 1).data().toString(), QStringLiteral("100,00"));
    h.CargarDocumentos();
    EXPECT_NEAR(h.cifraDocumentos(), 50, 1e-9);
    // "Entrega" is a ticket's alone: what was handed over, the total when
    // more was handed; empty on every other row.
    const QAbstractItemModel* m = h.lvDocumentos->model();
    for (int f = 0; f < m->rowCount(); ++f) {
        const QString clase = m->index(f, 0).data().toString();
        const QString entrega = m->index(f, 4).data().toString();
        if (clase != QLatin1String("Tickets de Venta"))
            EXPECT_EQ(entrega, QString()) << clase.toStdString();
        else if (m->index(f, 1).data().toString() == QLatin1String("1"))
            EXPECT_EQ(entrega, QStringLiteral("30,00"));
    }
    // Another customer shown empties the tabs.
    w.IrRegistroSiguiente();
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
}

TEST_F(VentanaClientes, TheDocumentsTabShowsATillsEightDigitTicketNumberWhole)
{
    // A till numbers its tickets from 10000001: the number and the amount
    // fit their columns in the screen's font.
    Documento(empresa->bd(), QStringLiteral("Tickets de Venta"), 10000001, 7, QDate(2024, 3, 4), 1, 14.64, 2, 20.0);
    frmClientes& w = nuevaVentana();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
    PestanasHistorial& h = *w.historial;
    h.CargarDocumentos();
    const QAbstractItemModel* m = h.lvDocumentos->model();
    int fila = -1;
    for (int f = 0; f < m->rowCount(); ++f)
        if (m->index(f, 1).data().toString() == QLatin1String("10000001"))
            fila = f;
    ASSERT_GE(fila, 0);
    for (int c = 0; c < m->columnCount(); ++c)
        EXPECT_GE(h.lvDocumentos->columnWidth(c), h.lvDocumentos->sizeHintForIndex(m->index(fila, c)).width())
            << m->headerData(c, Qt::Horizontal).toString().toStdString();
}

TEST_F(VentanaClientes, APictureIsFiledUnderTheCompanysCustomersFolderAtFiveHundredPixels)
{
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::red);
    const QString origen = empresa->ruta(QStringLiteral("ana.jpg"));
    ASSERT_TRUE(foto.save(origen));
    frmClientes& w = nuevaVentana();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
    w.campo(18)->setText(origen);
    ASSERT_TRUE(w.CargarImagen());
    ASSERT_TRUE(w.guarda_registro());
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [Archivo Imagen] FROM [Clientes] WHERE [Codigo]=7"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("01CLIENTES/7.jpg"));
    const QImage guardada(empresa->ruta(QStringLiteral("01CLIENTES/7.jpg")));
    EXPECT_EQ(guardada.size(), QSize(500, 500));
    // The file chosen stays where it was.
    EXPECT_TRUE(QFile::exists(origen));
}

// A double click opens the e-mail (whatever follows it in the box cannot
// add a recipient) or the web once, and the picture asks for its file once.
TEST_F(VentanaClientes, ADoubleClickOpensTheMailTheWebOrThePictureOnce)
{
    QStringList abiertos;
    FijarEjecutarShell([&](const QString& destino, const QString&) {
        abiertos << destino;
        return true;
    });
    frmClientes& w = nuevaVentana();
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.buscarYMostrar(QStringLiteral("7")));
    w.campo(11)->setText(QStringLiteral("carla@x.es&cc=otro@x.es"));
    QTest::mouseDClick(w.campo(11), Qt::LeftButton);
    w.campo(12)->setText(QStringLiteral("https://carla.es"));
    QTest::mouseDClick(w.campo(12), Qt::LeftButton);
    EXPECT_EQ(abiertos, QStringList({"mailto:carla@x.es%26cc%3Dotro@x.es", "https://carla.es"}));
    FijarEjecutarShell({});
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    QTest::mouseDClick(w.ImagenCliente, Qt::LeftButton);
    ASSERT_EQ(dialogos().preguntas().size(), 1u) << dialogos().textos().join(" | ").toStdString();
    EXPECT_EQ(dialogos().preguntas()[0].tipo, PeticionDialogo::Tipo::AbrirFichero);
}

// Every page fits the salon's 1024 × 768 screen beside the list, so no
// field or caption is cut.
TEST_F(VentanaClientes, TheWindowFitsTheSalonsScreen)
{
    frmClientes& w = nuevaVentana();
    w.show();
    QApplication::processEvents();
    for (int t = 0; t < w.tabFichero->count(); ++t)
        EXPECT_LE(w.tabFichero->widget(t)->minimumSizeHint().width() + w.lvLista->minimumWidth() + 40, 1024) << t;
    EXPECT_LE(w.minimumSizeHint().width(), 1024);
    EXPECT_LE(w.minimumSizeHint().height(), 740);
    EXPECT_LE(w.width(), 1024);
}

} // namespace
