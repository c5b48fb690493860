// The manufacturing window and the article window's history pages,
// offscreen: a manufacturing stored, changed and deleted moves the stock as
// worked out by hand and says so once; a failing write says so and leaves
// every stock and row as it was; the three pages compute only when asked
// and show the hand-worked figures; another company's line is refused.

#include "ApoyoHistorialArticulos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "masters/modArticulos.h"
#include "masters/ventanas/frmArticulos.h"
#include "masters/ventanas/frmFabricaciones.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>

using namespace brv;

namespace {

QString CeldaFab(const QTableView* v, int fila, int columna)
{
    return v->model()->index(fila, columna).data().toString();
}

// Finds the action by object name, decoded as UTF-8 because of names such as "añadir". A name that
// is not on the toolbar is a test failure in itself; otherwise the false returned would let an
// EXPECT_FALSE pass for a button that does not exist.
bool BotonActivo(QToolBar* t, const char* clave)
{
    for (QAction* a : t->actions())
        if (a->objectName() == QString::fromUtf8(clave))
            return a->isEnabled();
    ADD_FAILURE() << clave;
    return false;
}

// One unit of P takes 2 of A and 0.5 of B. The stocks start at A 100, B 50 and P 0, and the
// figures expected in the tests are worked out from these.
class VentanaFabricaciones : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // The clock is held at 15 March 2024 because a new manufacturing takes its date from it,
        // and the test compares that date as text.
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        NumDecimalesCantidades = 2;
        articulo(QStringLiteral("A"), false, 100);
        articulo(QStringLiteral("B"), false, 50);
        articulo(QStringLiteral("P"), true, 0);
        int n = 1;
        for (const auto& [ref, cantidad] : std::vector<std::pair<QString, double>>{{"A", 2}, {"B", 0.5}})
            empresa->insertar(kTablaCompuestos, {{QStringLiteral("Articulo"), QStringLiteral("P")},
                                                 {QStringLiteral("Linea"), n++},
                                                 {QStringLiteral("Referencia"), ref},
                                                 {QStringLiteral("Cantidad"), cantidad}});
    }
    void TearDown() override
    {
        // The clock is set outside the fixture, so it is given an empty time here; otherwise the
        // fixed date could reach later tests.
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }
    void articulo(const QString& ref, bool compuesto, double stock)
    {
        pruebas::ArticuloConStock(empresa->bd(), ref, compuesto, stock);
    }
    // Returns the stock by article reference, so one comparison covers the three articles,
    // including those that should not have moved.
    std::map<QString, double> stocks() { return pruebas::StocksArticulos(empresa->bd()); }
    qint64 fabricaciones()
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Fabricaciones]"), {},
                                                        dao::dbOpenSnapshot);
        return rs.value(0).toLongLong();
    }
    using Stocks = std::map<QString, double>;
};

} // namespace

TEST_F(VentanaFabricaciones, AltaCambioYBorradoMuevenElStockYLoDicenUnaVez)
{
    frmFabricaciones v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Fabricación de Artículos Compuestos"));
    EXPECT_TRUE(BotonActivo(v.toolFichero, "añadir"));
    EXPECT_FALSE(BotonActivo(v.toolFichero, "eliminar"));

    v.nuevo_registro();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("1"));
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("15-03-2024"));
    v.bdCampo[2]->setText(QStringLiteral("P"));
    v.bdCampo[3]->setText(QStringLiteral("2,5"));
    // The answer has to be waiting before the save, because the message comes up inside
    // guarda_registro().
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Proceso realizado correctamente.")});
    // Making 2.5 of P takes 2.5 x 2 = 5 from A (100 to 95) and 2.5 x 0.5 = 1.25 from B (50 to
    // 48.75), and adds 2.5 to P.
    EXPECT_EQ(stocks(), (Stocks{{"A", 95}, {"B", 48.75}, {"P", 2.5}}));
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("2,50"));
    EXPECT_EQ(v.etiNombre2->text(), QStringLiteral("Artículo P"));

    // Forgets the earlier message, so the count of one below belongs to this save alone.
    dialogos().reiniciar();
    v.bdCampo[3]->setText(QStringLiteral("1"));
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(dialogos().textos().size(), 1);
    // The change from 2.5 to 1 counts only the difference: A is 95 + 5 - 2 = 98, B is 48.75 + 1.25
    // - 0.5 = 49.5 and P is 1. Applying the new quantity on top of the old one would give A 93.
    EXPECT_EQ(stocks(), (Stocks{{"A", 98}, {"B", 49.5}, {"P", 1}}));

    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    v.elimina_registro();
    // Deleting gives back what the last quantity took, 2 of A and 0.5 of B, and removes the 1 of
    // P, so the stocks are where they began.
    EXPECT_EQ(stocks(), (Stocks{{"A", 100}, {"B", 50}, {"P", 0}}));
    EXPECT_EQ(fabricaciones(), 0);
    EXPECT_FALSE(v.HayRegistros());
    EXPECT_TRUE(BotonActivo(v.toolFichero, "añadir"));
}

TEST_F(VentanaFabricaciones, UnaEscrituraQueFallaLoDiceYNoDejaNadaEscrito)
{
    // Only the write of B fails. A is the other component, so its stock and the new row must also
    // be left as they were, whatever was written before the failure.
    pruebas::FallarEscrituraArticulo(empresa->ruta(QStringLiteral("01.MDB")), QStringLiteral("B"));
    frmFabricaciones v;
    v.nuevo_registro();
    v.bdCampo[2]->setText(QStringLiteral("P"));
    v.bdCampo[3]->setText(QStringLiteral("5"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().contains(QStringLiteral("disco lleno"))) << dialogos().textos().front().toStdString();
    // A completed manufacturing of 5 would have left A 90, B 47.5 and P 5; any of these figures
    // here would mean a half-done save.
    EXPECT_EQ(stocks(), (Stocks{{"A", 100}, {"B", 50}, {"P", 0}}));
    EXPECT_EQ(fabricaciones(), 0);
    // The window stays in entry mode, so the record still counts as new after the failed save.
    EXPECT_TRUE(v.EnAlta());
}

TEST_F(VentanaFabricaciones, UnArticuloNoCompuestoSeGuardaSinMoverYLoDice)
{
    frmFabricaciones v;
    v.nuevo_registro();
    v.bdCampo[2]->setText(QStringLiteral("A"));
    v.bdCampo[3]->setText(QStringLiteral("3"));
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_TRUE(v.guarda_registro());
    // The whole list is compared, so this message comes instead of the usual success text and not
    // besides it.
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("El artículo A - Artículo A\nno es compuesto.")});
    EXPECT_EQ(stocks(), (Stocks{{"A", 100}, {"B", 50}, {"P", 0}}));
    // The row is kept even though no stock moved: for an article that is not a compound,
    // guarda_registro() still counts as a success.
    EXPECT_EQ(fabricaciones(), 1);
}

namespace {

// Opens the article window on TINTE over the history data of the base fixture. Sales invoices are
// not really opened: the opener registered for frmFacVentas only notes what it was asked for.
class PaginasArticulo : public pruebas::ConHistorialArticulos {
protected:
    void SetUp() override
    {
        ConHistorialArticulos::SetUp();
        CodigoEmpresa = QStringLiteral("01");
        // The opener captures this fixture, so it must not outlive it; TearDown() clears the
        // registered windows for that reason.
        RegistrarVentana(QStringLiteral("frmFacVentas"),
                         [this](const AperturaVentana& a) { abiertos << a.NombreDocumento + QLatin1Char(' ') + a.CodigoBusqueda; });
    }
    void TearDown() override
    {
        // The window goes first, while the registered windows, the company code and the base
        // fixture's data it was opened on are still there.
        ventana.reset();
        OlvidarVentanas();
        CodigoEmpresa.clear();
        ConHistorialArticulos::TearDown();
    }
    // The fixture owns the window. The reference returned is good until TearDown() or another call
    // to abrir(), which replaces it.
    frmArticulos& abrir()
    {
        ventana = std::make_unique<frmArticulos>();
        EXPECT_TRUE(ventana->buscarYMostrar(QStringLiteral("TINTE")));
        return *ventana;
    }
    QStringList columna(const QTableView* v, int c)
    {
        QStringList r;
        for (int f = 0; f < v->model()->rowCount(); ++f)
            r << CeldaFab(v, f, c);
        return r;
    }
    QStringList abiertos;
    std::unique_ptr<frmArticulos> ventana;
};

} // namespace

TEST_F(PaginasArticulo, LasTresPaginasCalculanSoloAlPedirloYMuestranLasCifras)
{
    frmArticulos& v = abrir();
    PestanasHistorial& h = *v.historial;
    v.tabFichero->setCurrentIndex(h.paginas.estadisticas);
    // Choosing the page is not enough to fill it; the rows appear only after
    // CalcularEstadisticas().
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    h.CalcularEstadisticas();
    EXPECT_EQ(columna(h.lvEstadisticas, 0).size(), 15);
    // Some figures can be checked against the monthly page below: 9,00 and 88,50 are the sums of
    // its two columns, and 49,00 is the January value of the graph.
    EXPECT_EQ(columna(h.lvEstadisticas, 1),
              (QStringList{"57,50", "9,00", "88,50", "4,00", "12,00", "12,25", "49,00", "1,00", "8,00", "0,50", "2,00",
                           "01-03-2024", "10,00", "04-01-2024", "4,00"}));

    h.CalcularAcumulados();
    EXPECT_EQ(columna(h.lvAcumulados, 0), (QStringList{"enero 2024", "febrero 2024", "marzo 2024", "Suma", "Media Mensual"}));
    // The mean divides by the three months listed: 6.50 + 1.50 + 1.00 = 9.00, and 9.00 / 3 = 3.00.
    // The next column works the same way, 88.50 / 3 = 29.50.
    EXPECT_EQ(columna(h.lvAcumulados, 1), (QStringList{"6,50", "1,50", "1,00", "9,00", "3,00"}));
    EXPECT_EQ(columna(h.lvAcumulados, 2), (QStringList{"63,50", "15,00", "10,00", "88,50", "29,50"}));
    h.comAcumulados1->setCurrentIndex(1);
    h.DibujarGrafico();
    // The graph has one value for each month; the Suma and Media Mensual rows of the list are left
    // out.
    EXPECT_EQ(h.graAcumulados->valores(), (std::vector<double>{49, 0, 0}));

    h.CargarDocumentos();
    EXPECT_EQ(h.lvDocumentos->model()->rowCount(), 14);
    EXPECT_EQ(h.etiNombre[0]->text(), QStringLiteral("4,25"));
    EXPECT_EQ(h.Label50->text(), QStringLiteral("Cantidad:"));
    // The first row (ticket 2, 1 unit) is selected after the load.
    EXPECT_EQ(h.etiNombre[1]->text(), QStringLiteral("1,00"));
    EXPECT_EQ(CeldaFab(h.lvDocumentos, 1, 5), QStringLiteral("10,00")); // 12,10 with 21 % VAT taken out

    // Another article empties every page.
    v.IrRegistroAnterior();
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    EXPECT_EQ(h.lvAcumulados->model()->rowCount(), 0);
    // The figures shown belonged to TINTE, so moving to another article must not leave them on
    // screen under the new one.
    EXPECT_EQ(h.lvDocumentos->model()->rowCount(), 0);
}

TEST_F(PaginasArticulo, UnDocumentoDeOtraEmpresaNoSeAbreYElPropioSi)
{
    // The second company is set up before the window opens, so that its documents can be listed
    // beside those of company 01.
    segundaEmpresa();
    frmArticulos& v = abrir();
    PestanasHistorial& h = *v.historial;
    h.chkIncluir[2]->setChecked(true);
    h.comTipDocumentos->setCurrentIndex(6); // Facturas de Venta
    h.CargarDocumentos();
    ASSERT_EQ(h.lvDocumentos->model()->rowCount(), 5);
    // Column 6 names the company a line comes from. The last of the five rows belongs to the
    // second one, and that is the row tried first.
    EXPECT_EQ(CeldaFab(h.lvDocumentos, 4, 6), QStringLiteral("2 - Segunda (02.MDB)"));
    h.lvDocumentos->selectRow(4);
    dialogos().responder(Respuesta::Aceptar);
    h.AbrirDocumento();
    // The refusal comes before the registered opener is reached, so nothing has been noted, and
    // the one message names the other company.
    EXPECT_TRUE(abiertos.isEmpty());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().contains(QStringLiteral("2 - Segunda"))) << dialogos().textos().front().toStdString();
    h.lvDocumentos->selectRow(0);
    h.AbrirDocumento();
    // Exactly one entry, the document name followed by its code, shows that the own invoice was
    // opened and that the refused line left no late request behind.
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("Facturas de Venta 4")});
}
