// Editing an article in its window: the prices beside their companions with
// VAT (a price typed on either side, another tax type chosen, a price worked
// from the last purchase price and its margin), the other boxes tidied as
// they are left, the list page, the reference drawn as a bar code, and the
// look of the article's touch button.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/RegistroVentanas.h"
#include "masters/modArticulos.h"
#include "masters/ventanas/frmArticulos.h"

#include "masters/ventanas/frmArticulosCompuestos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Box of price n without VAT, and with it.
int sinIva(int n) { return kCampoPVP1 + n - 1; }
int conIva(int n) { return kCampoPVP1ConIva + n - 1; }

class PreciosArticulo : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesCantidades = 2;
        CodigoEmpresa = QStringLiteral("01");
        for (auto [codigo, nombre, iva] : {std::tuple{1, "General", 21.0}, {2, "Reducido", 10.0}, {3, "Exento", 0.0},
                                           {4, "Imposible", -100.0}})
            empresa->insertar(QStringLiteral("Tipos de Impuestos"),
                              {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)},
                               {QStringLiteral("IVA"), iva}});
        articulo(QStringLiteral("A1"), QStringLiteral("Tinte rubio"), 1);
        articulo(QStringLiteral("B2"), QStringLiteral("Champú"), 1);
        articulo(QStringLiteral("S9"), QStringLiteral("Sin tipo"), 8);
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C42"), QStringLiteral("C43"), QStringLiteral("C44")});
        UsuarioActual = QStringLiteral("ana");
    }
    void TearDown() override
    {
        ventana.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        CodigoEmpresa.clear();
        ConEmpresa::TearDown();
    }
    void articulo(const QString& ref, const QString& desc, int tipo, const QVariantMap& mas = {})
    {
        QVariantMap v = mas;
        v[QStringLiteral("Referencia")] = ref;
        v[QStringLiteral("Descripcion")] = desc;
        v[QStringLiteral("Tipo Impuesto")] = tipo;
        empresa->insertar(QStringLiteral("Articulos"), v);
    }
    frmArticulos& abrir(const QString& ref)
    {
        ventana = std::make_unique<frmArticulos>();
        EXPECT_TRUE(ventana->buscarYMostrar(ref));
        return *ventana;
    }
    // Types a text into a box and leaves it.
    static void teclear(frmArticulos& v, int campo, const QString& texto)
    {
        v.bdCampo[size_t(campo)]->setText(texto);
        v.bdCampo_LostFocus(campo);
    }
    static void elegirTipo(frmArticulos& v, int codigo)
    {
        const int i = v.comTipoImpuesto->findText(QStringLiteral("%1 - ").arg(codigo), Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        v.comTipoImpuesto->setCurrentIndex(i);
        emit v.comTipoImpuesto->activated(i);
    }
    static bool accion(frmArticulos& v, const char* clave)
    {
        for (QAction* a : v.toolFichero->actions())
            if (a->objectName() == QLatin1String(clave))
                return a->isEnabled();
        ADD_FAILURE() << clave;
        return false;
    }
    std::unique_ptr<frmArticulos> ventana;
};

// A price typed on one side and the box left: what both boxes show.
struct CasoPrecio {
    const char* nombre;
    int tipo;          // tax type of the article
    int campo;         // the box typed in
    const char* texto; // what was typed
    const char* queda; // what the box shows once left
    const char* otro;  // what its companion shows
};

TEST_F(PreciosArticulo, APriceTypedOnEitherSideSetsItsCompanion)
{
    const CasoPrecio casos[] = {
        {"precio 10 a 21 %", 1, sinIva(1), "10", "10", "12,10"},
        {"precio 19,99 a 21 %", 1, sinIva(1), "19,99", "19,99", "24,19"},
        {"precio 0,99 a 21 %", 1, sinIva(1), "0,99", "0,99", "1,20"},
        {"con IVA 12,1 da 10 justo", 1, conIva(1), "12,1", "12,10", "10"},
        {"con IVA 10 da el cociente con siete cifras", 1, conIva(1), "10", "10,00", "8,264462"},
        {"con IVA 100 da 82,64463", 1, conIva(2), "100", "100,00", "82,64463"},
        {"con IVA con más decimales se redondea antes", 1, conIva(1), "12,345", "12,35", "10,20661"},
        {"precio 3 vaciado: su IVA 0,00", 1, sinIva(3), "", "", "0,00"},
        {"precio 3 con IVA vaciado: el precio 0", 1, conIva(3), "", "", "0"},
        {"al 0 % los dos lados iguales", 3, conIva(4), "12,1", "12,10", "12,1"},
        {"tipo inexistente: los dos lados iguales", 8, sinIva(5), "7,5", "7,5", "7,50"},
        {"texto que no es número cuenta 0", 1, sinIva(6), "abc", "0", "0,00"},
        {"último precio de compra: su IVA sin decimales fijos", 1, kCampoUltimoPrecio, "10", "10", "12,1"},
        {"último precio con IVA: en la moneda", 1, kCampoUltimoPrecioConIva, "12,1", "12,10", "10"},
        {"precio medio con IVA: tal como se teclea", 1, kCampoPrecioMedioConIva, "12,1", "12,1", "10"},
        {"precio medio 10: su IVA 12,1", 1, kCampoPrecioMedio, "10", "10", "12,1"},
    };
    QStringList creados;
    for (const CasoPrecio& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ref = QStringLiteral("P%1").arg(c.tipo);
        if (!creados.contains(ref)) {
            articulo(ref, QStringLiteral("Prueba"), c.tipo);
            creados << ref;
        }
        if (!ventana || ventana->textoCampo(0) != ref)
            abrir(ref);
        frmArticulos& v = *ventana;
        teclear(v, c.campo, QString::fromUtf8(c.texto));
        const int otro = CompaneroConIva(c.campo) >= 0 ? CompaneroConIva(c.campo) : CompaneroSinIva(c.campo);
        EXPECT_EQ(v.textoCampo(c.campo), QString::fromUtf8(c.queda));
        EXPECT_EQ(v.textoCampo(otro), QString::fromUtf8(c.otro));
    }
}

// What was typed with VAT is stored without it, as the number worked out
// (not the seven digits the box shows), and the article shows the same
// price with VAT when it is shown again.
TEST_F(PreciosArticulo, APriceWithVatIsStoredWithoutItAndShowsAgainAsTyped)
{
    frmArticulos& v = abrir(QStringLiteral("A1"));
    teclear(v, conIva(1), QStringLiteral("100"));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [PVP 1] FROM [Articulos] WHERE [Referencia]='A1'"));
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 100.0 / 1.21);
    ventana.reset();
    frmArticulos& w = abrir(QStringLiteral("A1"));
    EXPECT_EQ(w.textoCampo(conIva(1)), QStringLiteral("100,00"));
    EXPECT_EQ(w.textoCampo(sinIva(1)), QStringLiteral("82,64463"));
}

// Another tax type keeps every price with VAT (rounded to the currency) and
// works each price without VAT out again; nothing else of the article moves.
struct CasoTipo {
    const char* nombre;
    double bruto;       // price 1 with VAT before the change, as held
    int nuevoTipo;
    const char* conIva; // price 1 with VAT shown afterwards
    const char* sinIva; // price 1 shown afterwards
};

TEST_F(PreciosArticulo, AnotherTaxTypeKeepsThePricesWithVat)
{
    const CasoTipo casos[] = {
        {"12,10 al 10 %", 12.10, 2, "12,10", "11"},
        {"10,00 al 21 %", 10.00, 1, "10,00", "8,264462"},
        {"al 0 %: igual al precio con IVA", 12.10, 3, "12,10", "12,1"},
        {"tipo sin fila: igual al precio con IVA", 12.10, 8, "12,10", "12,1"},
        {"con IVA de tres decimales: redondeado primero", 12.106, 3, "12,11", "12,11"},
    };
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroArticulo r;
        r.fijar(QStringLiteral("Tipo Impuesto"), 1);
        // Held unrounded: worked out from a price without VAT at 0 %.
        r.fijarPrecioSinIva(sinIva(1), c.bruto, 0);
        const double iva = c.nuevoTipo == 1 ? 21 : c.nuevoTipo == 2 ? 10 : 0;
        r.cambiarTipoImpuesto(c.nuevoTipo, iva);
        EXPECT_EQ(r.valor(QStringLiteral("Tipo Impuesto")).toInt(), c.nuevoTipo);
        EXPECT_EQ(FormatearValor(r.precioConIva(conIva(1)), MonedaPrincipal), QString::fromUtf8(c.conIva));
        EXPECT_EQ(TextoPrecioSimple(r.valor(QStringLiteral("PVP 1")).toDouble()), QString::fromUtf8(c.sinIva));
    }
}

// Ten changes back and forth between two rates leave every one of the
// eleven prices, with and without VAT, exactly as it was.
TEST_F(PreciosArticulo, TenTaxChangesBackAndForthMoveNoPrice)
{
    const double brutos[] = {12.10, 10.00, 24.19, 1.20, 100.00, 0.00, 59.95, 0.01, 1234.56, 7.77, 3.33};
    RegistroArticulo r;
    std::vector<int> cajas;
    for (int n = 1; n <= 9; ++n)
        cajas.push_back(conIva(n));
    cajas.push_back(kCampoUltimoPrecioConIva);
    cajas.push_back(kCampoPrecioMedioConIva);
    for (size_t i = 0; i < cajas.size(); ++i)
        r.fijarPrecioConIva(cajas[i], brutos[i], 21);
    std::map<int, double> antesSin, antesCon;
    for (int caja : cajas) {
        antesCon[caja] = r.precioConIva(caja);
        antesSin[caja] = r.valor(ColumnaDeCampo(CompaneroSinIva(caja))->nombre).toDouble();
    }
    for (int vuelta = 0; vuelta < 10; ++vuelta)
        r.cambiarTipoImpuesto(vuelta % 2 == 0 ? 2 : 1, vuelta % 2 == 0 ? 10 : 21);
    for (int caja : cajas) {
        SCOPED_TRACE(caja);
        EXPECT_EQ(r.precioConIva(caja), antesCon[caja]);
        EXPECT_EQ(r.valor(ColumnaDeCampo(CompaneroSinIva(caja))->nombre).toDouble(), antesSin[caja]);
    }
    EXPECT_EQ(r.valor(ColumnaDeCampo(sinIva(1))->nombre).toDouble(), 10.0);
}

// A rate of -100 % leaves no price without VAT: the change is refused and
// nothing of the article moves.
TEST_F(PreciosArticulo, ARateThatLeavesNoPriceIsRefused)
{
    RegistroArticulo r;
    r.fijar(QStringLiteral("Tipo Impuesto"), 1);
    r.fijarPrecioConIva(conIva(1), 12.10, 21);
    EXPECT_THROW(r.cambiarTipoImpuesto(4, -100), std::exception);
    EXPECT_EQ(r.valor(QStringLiteral("Tipo Impuesto")).toInt(), 1);
    EXPECT_EQ(r.valor(QStringLiteral("PVP 1")).toDouble(), 10.0);

    frmArticulos& v = abrir(QStringLiteral("A1"));
    teclear(v, conIva(1), QStringLiteral("12,1"));
    dialogos().responder(Respuesta::Aceptar);
    elegirTipo(v, 4);
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("1"));
    EXPECT_EQ(v.textoCampo(sinIva(1)), QStringLiteral("10"));
    EXPECT_EQ(ExtraerCodigo(v.comTipoImpuesto->currentText()), 1);
}

// Choosing a tax type on an article shown marks it changed, locks the
// reference and offers saving and cancelling; the margins keep their
// values; a new article stays new; choosing the type shown runs again.
TEST_F(PreciosArticulo, ChoosingATaxTypeMarksTheArticleAndKeepsTheMargins)
{
    empresa->bd().Execute(QStringLiteral(
        "UPDATE [Articulos] SET [PVP 1]=10, [Beneficio PVP 1]=30, [Ultimo Precio Compra]=5 WHERE [Referencia]='A1'"));
    frmArticulos& v = abrir(QStringLiteral("A1"));
    ASSERT_FALSE(v.Modificado());
    EXPECT_FALSE(accion(v, "guardar"));
    elegirTipo(v, 2);
    EXPECT_TRUE(v.Modificado());
    EXPECT_FALSE(v.bdCampo[0]->isEnabled());
    EXPECT_TRUE(accion(v, "guardar"));
    EXPECT_TRUE(accion(v, "cancelar"));
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("2"));
    EXPECT_EQ(v.textoCampo(conIva(1)), QStringLiteral("12,10"));
    EXPECT_EQ(v.textoCampo(sinIva(1)), QStringLiteral("11"));
    EXPECT_EQ(v.textoCampo(kCampoUltimoPrecioConIva), QStringLiteral("6,05"));
    EXPECT_EQ(v.textoCampo(kCampoUltimoPrecio), QStringLiteral("5,5"));
    EXPECT_EQ(v.textoCampo(38), QStringLiteral("30"));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [PVP 1], [Tipo Impuesto] FROM [Articulos] WHERE [Referencia]='A1'"));
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 11.0);
    EXPECT_EQ(rs.value(1).toInt(), 2);

    // The entry shown chosen again: an article without changes becomes changed.
    ASSERT_FALSE(v.Modificado());
    elegirTipo(v, 2);
    EXPECT_TRUE(v.Modificado());
    v.CancelarArticulo();

    v.NuevoArticulo();
    ASSERT_TRUE(v.EnAlta());
    elegirTipo(v, 1);
    EXPECT_TRUE(v.EnAlta());
    EXPECT_FALSE(v.Modificado());
    EXPECT_TRUE(v.bdCampo[0]->isEnabled());
}

// Quantities take the company's quantity decimals, measures and margins
// their plain form, dates the form dd-mm-yyyy; a text that is no date is
// told and kept.
struct CasoCampo {
    const char* nombre;
    int campo;
    const char* texto;
    const char* queda;
};

TEST_F(PreciosArticulo, LeavingABoxTidiesItsText)
{
    const CasoCampo casos[] = {
        {"stock con decimales", 8, "1234,5", "1.234,50"},
        {"stock grande, sin perder unidades", 8, "123456789", "123.456.789,00"},
        {"stock vacío sigue vacío", 9, "", ""},
        {"margen 30 sigue 30", 38, "30", "30"},
        {"peso", 29, "1,250", "1,25"},
        {"fecha de seis cifras", 33, "150324", "15-03-2024"},
        {"fecha de ocho cifras", 34, "15032024", "15-03-2024"},
        {"fecha vacía", 34, "", ""},
    };
    frmArticulos& v = abrir(QStringLiteral("A1"));
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(c.nombre);
        teclear(v, c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(v.textoCampo(c.campo), QString::fromUtf8(c.queda));
    }
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_EQ(v.textoCampo(sinIva(1)), QStringLiteral("0"));

    dialogos().responder(Respuesta::Aceptar);
    teclear(v, 33, QStringLiteral("0103"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas().back().texto, QStringLiteral("Fecha incorrecta."));
    EXPECT_EQ(v.textoCampo(33), QStringLiteral("0103"));
}

// While adding, the reference of an existing article brings that article
// up, also in the order by description; the window is no longer adding.
TEST_F(PreciosArticulo, AnExistingReferenceTypedWhileAddingShowsThatArticle)
{
    for (bool porDescripcion : {false, true}) {
        SCOPED_TRACE(porDescripcion);
        frmArticulos& v = abrir(QStringLiteral("A1"));
        if (porDescripcion)
            v.OrdenarPorDescripcion();
        v.NuevoArticulo();
        ASSERT_TRUE(v.EnAlta());
        v.bdCampo[0]->setText(QStringLiteral("B2"));
        QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(v.bdCampo[0], &salida);
        EXPECT_FALSE(v.EnAlta());
        EXPECT_FALSE(v.Modificado());
        EXPECT_EQ(v.textoCampo(1), QString::fromUtf8("Champú"));
        EXPECT_EQ(v.ordenPorNombre(), porDescripcion);
    }
}

// The list page fills once, on first show: family "code - name" or the
// missing mark, price 1 with VAT; a row click shows its article; the
// window's own save and delete keep the rows in step.
TEST_F(PreciosArticulo, TheListPageFillsOnceAndFollowsTheWindow)
{
    empresa->insertar(QStringLiteral("Familias"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Tintes")}});
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Familia]=1, [PVP 1]=10 WHERE [Referencia]='A1'"));
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Familia]=7 WHERE [Referencia]='B2'"));
    frmArticulos& v = abrir(QStringLiteral("A1"));
    ModeloListaArticulos& lista = v.listaArticulos();
    EXPECT_FALSE(lista.cargada());
    v.MostrarLista();
    ASSERT_TRUE(lista.cargada());
    EXPECT_EQ(v.tabLista->currentIndex(), 1);
    ASSERT_EQ(lista.rowCount(), 3);
    const int a1 = lista.filaDeReferencia(QStringLiteral("A1"));
    EXPECT_EQ(lista.texto(a1, ModeloListaArticulos::Familia), QStringLiteral("1 - Tintes"));
    EXPECT_EQ(lista.texto(a1, ModeloListaArticulos::PVP1ConIva), QStringLiteral("12,10"));
    EXPECT_EQ(lista.texto(lista.filaDeReferencia(QStringLiteral("B2")), ModeloListaArticulos::Familia),
              QString::fromUtf8("7 -  ¡¡ NO EXISTE !! ") /* " - " then " ¡¡ NO EXISTE !! " */);
    EXPECT_EQ(v.lvListaArticulos->currentIndex().row(), a1);

    // A row clicked shows its article.
    const int b2 = lista.filaDeReferencia(QStringLiteral("B2"));
    v.lvLista_ItemClick(lista.index(b2, 2));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("B2"));

    // A changed article and Cancel to the question: nothing else is shown.
    teclear(v, 1, QStringLiteral("Champú suave"));
    dialogos().responder(Respuesta::Cancelar);
    v.lvLista_ItemClick(lista.index(a1, 0));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("B2"));
    EXPECT_TRUE(v.Modificado());
    v.CancelarArticulo();

    // The save updates its row; the delete takes it away.
    v.lvLista_ItemClick(lista.index(a1, 0));
    teclear(v, conIva(1), QStringLiteral("24,2"));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    EXPECT_EQ(lista.texto(lista.filaDeReferencia(QStringLiteral("A1")), ModeloListaArticulos::PVP1ConIva),
              QStringLiteral("24,20"));
    dialogos().responder(Respuesta::Si);
    v.EliminarArticulo();
    EXPECT_EQ(lista.filaDeReferencia(QStringLiteral("A1")), -1);
    EXPECT_EQ(lista.rowCount(), 2);

    // Showing the page again does not fill it again.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Articulos] WHERE [Referencia]='S9'"));
    v.MostrarFicha();
    v.MostrarLista();
    EXPECT_EQ(lista.rowCount(), 2);
}

// Ordered by description, a click on either of two articles with the same
// description shows the first of them in that order.
TEST_F(PreciosArticulo, InTheDescriptionOrderARowShowsTheFirstOfItsDescription)
{
    articulo(QStringLiteral("G2"), QStringLiteral("Gemelo"), 1);
    articulo(QStringLiteral("G1"), QStringLiteral("Gemelo"), 1);
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.OrdenarPorDescripcion();
    v.MostrarLista();
    ModeloListaArticulos& lista = v.listaArticulos();
    v.lvLista_ItemClick(lista.index(lista.filaDeReferencia(QStringLiteral("G2")), 0));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("G1"));
    v.OrdenarPorReferencia();
    v.lvLista_ItemClick(lista.index(lista.filaDeReferencia(QStringLiteral("G2")), 0));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("G2"));
}

// The reference is drawn as a bar code while it is shown or typed; a
// character the symbology cannot carry draws nothing and says why.
TEST_F(PreciosArticulo, TheReferenceIsDrawnAsABarCode)
{
    frmArticulos& v = abrir(QStringLiteral("A1"));
    auto barras = [&] {
        const QImage dibujo = v.picBarras->pixmap().toImage();
        int negros = 0;
        for (int x = 0; x < dibujo.width(); ++x)
            negros += dibujo.pixelColor(x, dibujo.height() / 2) == Qt::black;
        return negros;
    };
    EXPECT_GT(barras(), 0);
    EXPECT_TRUE(v.etiBarras->text().isEmpty());
    v.NuevoArticulo();
    v.bdCampo[0]->setText(QString::fromUtf8("AÑO-1"));
    EXPECT_EQ(barras(), 0);
    EXPECT_FALSE(v.etiBarras->text().isEmpty());
    v.bdCampo[0]->setText(QStringLiteral("ANO-1"));
    EXPECT_GT(barras(), 0);
    EXPECT_TRUE(v.etiBarras->text().isEmpty());
}

// The look of the touch button and the option boxes: each change marks the
// article (not one being added), is stored by the save, and a cancelled
// colour dialog changes nothing at all.
TEST_F(PreciosArticulo, TheButtonLookIsMarkedAndStored)
{
    frmArticulos& v = abrir(QStringLiteral("A1"));
    dialogos().responder(Respuesta::Cancelar);
    v.btnColorFondo_Click();
    EXPECT_EQ(dialogos().preguntas().back().titulo, QStringLiteral("Buscar Color"));
    EXPECT_FALSE(v.Modificado());
    EXPECT_FALSE(accion(v, "guardar"));

    dialogos().responder(Respuesta::Aceptar, QStringLiteral("#ff8000"));
    v.btnColorTexto_Click();
    EXPECT_TRUE(v.Modificado());
    EXPECT_TRUE(accion(v, "guardar"));
    EXPECT_EQ(v.etiColorTexto->palette().color(QPalette::Window), QColor(255, 128, 0));
    v.chkNegrita->setChecked(true);
    v.chkSubrayado->setChecked(true);
    v.chkDescripcionCentrada->setChecked(true);
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral(
        "SELECT [Color Texto], [Negrita], [Cursiva], [Subrayado], [Descripcion Centrada] FROM [Articulos] WHERE [Referencia]='A1'"));
    EXPECT_EQ(rs.value(0).toLongLong(), 255 + 128 * 256); // red in the low byte
    EXPECT_TRUE(rs.value(1).toBool());
    EXPECT_FALSE(rs.value(2).toBool());
    EXPECT_TRUE(rs.value(3).toBool());
    EXPECT_TRUE(rs.value(4).toBool());
    EXPECT_TRUE(v.chkNegrita->isChecked());

    // The composite box marks the article and opens the way to its components.
    EXPECT_FALSE(v.btnComposicion->isEnabled());
    v.chkCompuesto->setChecked(true);
    EXPECT_TRUE(v.btnComposicion->isEnabled());
    EXPECT_TRUE(v.Modificado());
    v.chkCompuesto->setChecked(false);
    EXPECT_FALSE(v.btnComposicion->isEnabled());
    v.CancelarArticulo();

    // While a new article is entered the boxes change no state.
    v.NuevoArticulo();
    v.chkNegrita->setChecked(true);
    EXPECT_TRUE(v.EnAlta());
    EXPECT_FALSE(v.Modificado());
    EXPECT_TRUE(v.bdCampo[0]->isEnabled());
}

// "Ajustar Precio": the chosen price from the last purchase price and its
// margin, in the main currency's decimals; nothing else moves but its VAT.
struct CasoAjuste {
    const char* nombre;
    const char* coste;
    const char* margen;
    const char* precio;
};

TEST_F(PreciosArticulo, APriceWorkedFromTheLastPurchasePriceAndItsMargin)
{
    const CasoAjuste casos[] = {
        {"10 con 25 %", "10", "25", "12,50"},
        {"sin margen: el coste", "10", "", "10,00"},
        {"margen negativo", "10", "-10", "9,00"},
        {"sin coste: 0", "", "40", "0,00"},
        {"redondeado a los céntimos", "3,33", "33", "4,43"},
    };
    frmArticulos& v = abrir(QStringLiteral("A1"));
    teclear(v, kCampoPrecioMedio, QStringLiteral("50"));
    teclear(v, sinIva(1), QStringLiteral("7"));
    v.comPVP->setCurrentIndex(2); // "PVP 3"
    for (const CasoAjuste& c : casos) {
        SCOPED_TRACE(c.nombre);
        teclear(v, kCampoUltimoPrecio, QString::fromUtf8(c.coste));
        teclear(v, 40, QString::fromUtf8(c.margen));
        v.btnAjustar_Click();
        EXPECT_EQ(v.textoCampo(sinIva(3)), QString::fromUtf8(c.precio));
        EXPECT_EQ(v.textoCampo(40), QString::fromUtf8(c.margen));
        EXPECT_EQ(v.textoCampo(sinIva(1)), QStringLiteral("7"));
        EXPECT_EQ(v.textoCampo(conIva(1)), QStringLiteral("8,47"));
    }
    EXPECT_EQ(v.textoCampo(conIva(3)), QStringLiteral("5,36")); // 4,43 + 21 % = 5,3603
    EXPECT_TRUE(v.Modificado());
}

// "Composición" opens the components of the shown article, and a price the
// components window leaves is taken into that price's box.
TEST_F(PreciosArticulo, TheCompositionButtonOpensTheComponentsOfTheArticle)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Compuesto]=True WHERE [Referencia]='A1'"));
    frmArticulos& v = abrir(QStringLiteral("A1"));
    ASSERT_TRUE(v.btnComposicion->isEnabled());
    QString padre, descripcion;
    QTimer::singleShot(0, [&] {
        if (auto* d = dynamic_cast<frmArticulosCompuestos*>(QApplication::activeModalWidget())) {
            padre = d->ArticuloPadre;
            descripcion = d->DescripcionPadre;
            v.ActualizaPVP[1] = QStringLiteral("30,00");
            d->reject();
        }
    });
    v.btnComposicion_Click();
    EXPECT_EQ(padre, QStringLiteral("A1"));
    EXPECT_EQ(descripcion, QStringLiteral("Tinte rubio"));
    EXPECT_EQ(v.textoCampo(sinIva(2)), QStringLiteral("30,00"));
    EXPECT_EQ(v.textoCampo(conIva(2)), QStringLiteral("36,30"));
    EXPECT_TRUE(v.ActualizaPVP[1].isEmpty());
    EXPECT_TRUE(v.Modificado());
}

} // namespace
