// The writes of the sales documents, without a window: a delivery note
// added, changed and deleted moves the stock of plain, composite and
// sized articles as worked out by hand, and other kinds move none; an
// unchanged re-save leaves every figure as it was; a snapshot that fails
// leaves header, lines and stock as they were; the number of a new
// document; what a rewritten header keeps; an invoiced note's refusals.

#include "ApoyoVentas.h"

#include "core/ModGlobales.h"
#include "sales/modDocVentas.h"
#include "schema/Pasos.h"
#include "ui/EscrituraDocumento.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace brv;

namespace {

const QString kAlbaranes = QStringLiteral("Albaranes de Venta");
const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");

struct LineaStock {
    const char* articulo;
    double cantidad;
    const char* talla = "";
    const char* color = "";
};

class GuardarDocVentas : public pruebas::ConDocVentas {
protected:
    void SetUp() override
    {
        ConDocVentas::SetUp();
        ASSERT_TRUE(crearHistoricoLey());
        empresa->bd().Transaccion([this] { llenar(); });
    }
    void llenar()
    {
        // A composite of two components, an article in sizes, one that keeps no stock.
        articulo(QStringLiteral("PACK"), 100, true);
        articulo(QStringLiteral("C1"), 50);
        articulo(QStringLiteral("C2"), 40);
        empresa->insertar(QStringLiteral("Articulos Compuestos"),
                          {{QStringLiteral("Articulo"), QStringLiteral("PACK")}, {QStringLiteral("Linea"), 1},
                           {QStringLiteral("Referencia"), QStringLiteral("C1")}, {QStringLiteral("Cantidad"), 2}});
        empresa->insertar(QStringLiteral("Articulos Compuestos"),
                          {{QStringLiteral("Articulo"), QStringLiteral("PACK")}, {QStringLiteral("Linea"), 2},
                           {QStringLiteral("Referencia"), QStringLiteral("C2")}, {QStringLiteral("Cantidad"), 0.5}});
        articulo(QStringLiteral("CAM"), 30);
        talla(1, QStringLiteral("M"), QStringLiteral("Rojo"));
        talla(2, QStringLiteral("L"), QStringLiteral("Azul"));
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("FIJO")},
                                                       {QStringLiteral("Stock"), 7},
                                                       {QStringLiteral("No Actualizar Stock"), true}});
    }
    void articulo(const QString& ref, double stock, bool compuesto = false)
    {
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), ref},
                                                       {QStringLiteral("Stock"), stock},
                                                       {QStringLiteral("No Actualizar Stock"), false},
                                                       {QStringLiteral("Compuesto"), compuesto}});
    }
    void talla(int linea, const QString& t, const QString& c)
    {
        empresa->insertar(QStringLiteral("Articulos por Tallas"),
                          {{QStringLiteral("Articulo"), QStringLiteral("CAM")}, {QStringLiteral("Linea"), linea},
                           {QStringLiteral("Talla"), t}, {QStringLiteral("Color"), c}, {QStringLiteral("Cantidad"), 10}});
    }
    static DocumentoAEscribir aEscribir(const QString& clase, qint32 numero, bool nuevo,
                                        const std::vector<LineaStock>& lineas)
    {
        DocumentoAEscribir d;
        d.clase = clase;
        d.numero = numero;
        d.nuevo = nuevo;
        d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 5), QTime())},
                      {QStringLiteral("Cliente"), 1},
                      {QStringLiteral("Domicilio"), QStringLiteral("Calle Mayor 1")}};
        if (nuevo)
            d.cabecera.append({QStringLiteral("Moneda"), MonedaPrincipal});
        for (const LineaStock& l : lineas)
            d.lineas.push_back({{QStringLiteral("Articulo"), QString::fromLatin1(l.articulo)},
                                {QStringLiteral("Descripcion"), QStringLiteral("x")},
                                {QStringLiteral("Talla"), QString::fromLatin1(l.talla)},
                                {QStringLiteral("Color"), QString::fromLatin1(l.color)},
                                {QStringLiteral("Cantidad"), l.cantidad},
                                {QStringLiteral("Precio"), 10.0},
                                {QStringLiteral("IVA"), 21.0}});
        return d;
    }
    qint32 escribir(const DocumentoAEscribir& d)
    {
        OpcionesEscrituraDocumento op = EscrituraDocVentas(d.clase);
        op.decimalesCantidad = 2;
        return EscribirDocumentoEnBase(empresa->bd(), d, op);
    }
    // Stock of PACK, C1, C2, CAM, FIJO and the CAM rows M/Rojo and L/Azul.
    QStringList existencias()
    {
        return filas(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia] IN ('PACK','C1','C2','CAM','FIJO') "
                                    "ORDER BY [Referencia]"))
               + filas(QStringLiteral("SELECT [Cantidad] FROM [Articulos por Tallas] ORDER BY [Linea]"));
    }
    QStringList lineas(const QString& clase, qint32 numero)
    {
        return filas(QStringLiteral("SELECT [Linea], [Articulo], [Cantidad] FROM [Lineas %1] WHERE [Numero]=%2 ORDER BY [Linea]")
                         .arg(clase)
                         .arg(numero));
    }
    QStringList historico()
    {
        return filas(QStringLiteral("SELECT [TipoDocumento], [Numero], [accion], [TotalDocumento] FROM [Historico_Cabecera] "
                                    "ORDER BY [ID]"));
    }
};

// In the order C1, C2, CAM, FIJO, PACK, then the rows M/Rojo and L/Azul.
const QStringList kInicio = {"50", "40", "30", "7", "100", "10", "10"};

TEST_F(GuardarDocVentas, DeliveryNoteStockAfterAddChangeAndDeleteWorkedByHand)
{
    // Added: PACK 5 takes 5 off it and 2 × 5 and 0.5 × 5 off its
    // components; CAM M/Rojo 3 takes 3 off CAM and its row; FIJO keeps its
    // stock; a free line moves nothing. Its total: 11 units at 10.00 plus
    // 21 % is 133.10; once changed, 4 units are 48.40.
    const qint32 n = escribir(aEscribir(kAlbaranes, 2400001, true,
                                        {{"PACK", 5}, {"CAM", 3, "M", "Rojo"}, {"FIJO", 2}, {"", 1}}));
    EXPECT_EQ(n, 2400001);
    EXPECT_EQ(existencias(), QStringList({"40", "37.5", "27", "7", "95", "7", "10"}));

    // Changed: PACK 3 (5 back, 3 off: C1 40 + 10 − 6, C2 37.5 + 2.5 − 1.5),
    // CAM now L/Azul 1 (3 back to M/Rojo, 1 off L/Azul), FIJO's line gone.
    escribir(aEscribir(kAlbaranes, 2400001, false, {{"PACK", 3}, {"CAM", 1, "L", "Azul"}}));
    EXPECT_EQ(existencias(), QStringList({"44", "38.5", "29", "7", "97", "10", "9"}));
    EXPECT_EQ(lineas(kAlbaranes, 2400001), QStringList({"1|PACK|3", "2|CAM|1"}));

    // Deleted: every figure as it started, and no line or header left.
    EliminarDocumentoDeBase(empresa->bd(), kAlbaranes, 2400001, EscrituraDocVentas(kAlbaranes));
    EXPECT_EQ(existencias(), kInicio);
    EXPECT_TRUE(lineas(kAlbaranes, 2400001).isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Albaranes de Venta]")).isEmpty());
    // Each write left its snapshot; the deletion's holds the document as it was.
    EXPECT_EQ(historico(), QStringList({"Albaranes de Venta|2400001|Creada|133.1", "Albaranes de Venta|2400001|Modificacion|48.4",
                                        "Albaranes de Venta|2400001|Eliminada|48.4"}));
}

TEST_F(GuardarDocVentas, OtherKindsMoveNoStock)
{
    for (const QString& clase : {kPresupuestos, QStringLiteral("Facturas ProForma"), QStringLiteral("Pedidos de Clientes")}) {
        SCOPED_TRACE(qPrintable(clase));
        escribir(aEscribir(clase, 100, true, {{"PACK", 5}, {"CAM", 3, "M", "Rojo"}}));
        escribir(aEscribir(clase, 100, false, {{"PACK", 1}}));
        EliminarDocumentoDeBase(empresa->bd(), clase, 100, EscrituraDocVentas(clase));
        EXPECT_EQ(existencias(), kInicio);
    }
}

TEST_F(GuardarDocVentas, AnUnchangedResaveLeavesEveryFigure)
{
    const DocumentoAEscribir d = aEscribir(kAlbaranes, 500001, true, {{"PACK", 5}, {"CAM", 3, "M", "Rojo"}, {"FIJO", 2}});
    escribir(d);
    const QStringList stock = existencias();
    const QStringList lineasAntes =
        filas(QStringLiteral("SELECT * FROM [Lineas Albaranes de Venta] WHERE [Numero]=500001 ORDER BY [Linea]"));
    const QStringList cabeceraAntes = filas(QStringLiteral("SELECT * FROM [Cabecera Albaranes de Venta]"));
    DocumentoAEscribir otra = d;
    otra.nuevo = false;
    otra.cabecera.removeLast(); // a stored document keeps its currency
    for (int i = 0; i < 2; ++i)
        escribir(otra);
    EXPECT_EQ(existencias(), stock);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM [Lineas Albaranes de Venta] WHERE [Numero]=500001 ORDER BY [Linea]")),
              lineasAntes);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM [Cabecera Albaranes de Venta]")), cabeceraAntes);
}

TEST_F(GuardarDocVentas, AFailingSnapshotLeavesHeaderLinesAndStock)
{
    escribir(aEscribir(kAlbaranes, 500001, true, {{"PACK", 5}, {"CAM", 3, "M", "Rojo"}}));
    const QStringList stock = existencias();
    const QStringList cabecera = filas(QStringLiteral("SELECT * FROM [Cabecera Albaranes de Venta]"));
    const QStringList lineasAntes = lineas(kAlbaranes, 500001);
    pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("01.MDB")), QStringLiteral("Historico_Cabecera"),
                            QStringLiteral("Historico_Aparte"));

    DocumentoAEscribir cambio = aEscribir(kAlbaranes, 500001, false, {{"PACK", 1}});
    cambio.cabecera[2].second = QStringLiteral("Otra calle");
    EXPECT_THROW(escribir(cambio), std::exception);
    EXPECT_THROW(escribir(aEscribir(kAlbaranes, 500002, true, {{"PACK", 1}})), std::exception);
    EXPECT_THROW(EliminarDocumentoDeBase(empresa->bd(), kAlbaranes, 500001, EscrituraDocVentas(kAlbaranes)),
                 std::exception);

    EXPECT_EQ(existencias(), stock);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM [Cabecera Albaranes de Venta]")), cabecera);
    EXPECT_EQ(lineas(kAlbaranes, 500001), lineasAntes);
    EXPECT_TRUE(lineas(kAlbaranes, 500002).isEmpty());
}

TEST_F(GuardarDocVentas, TheNumberOfANewDocument)
{
    documento(kPresupuestos, 2600042, {}, {});
    // A typed counter that is taken is refused, nothing written.
    EXPECT_THROW(escribir(aEscribir(kPresupuestos, 2600042, true, {{"PACK", 1}})), NumeroDocumentoOcupado);
    EXPECT_TRUE(lineas(kPresupuestos, 2600042).isEmpty());
    // The counter the window proposed, taken meanwhile: the next free of the series.
    DocumentoAEscribir propuesto = aEscribir(kPresupuestos, 2600042, true, {{"PACK", 1}});
    propuesto.numeroPropuesto = true;
    EXPECT_EQ(escribir(propuesto), 2600043);
    // A free typed counter is stored as typed, even past the series' last.
    EXPECT_EQ(escribir(aEscribir(kPresupuestos, 2600100, true, {})), 2600100);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Presupuestos de Venta] ORDER BY [Numero]")),
              QStringList({"2600042", "2600043", "2600100"}));
}

TEST_F(GuardarDocVentas, ARewrittenHeaderKeepsWhatTheWindowDoesNotWriteAndItsCurrency)
{
    documento(kAlbaranes, 300001, {{QStringLiteral("Moneda"), 1}, {QStringLiteral("Pedido Servido"), 77}},
              {{QStringLiteral("CAM"), 1, 5}});
    // Lines left without their header by an older program give their stock back too.
    DocumentoAEscribir d = aEscribir(kAlbaranes, 300001, false, {{"CAM", 2}});
    escribir(d);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Moneda], [Pedido Servido], [Domicilio] FROM [Cabecera Albaranes de Venta]")),
              QStringList({"1|77|Calle Mayor 1"}));
    // Stored with 1, given back 1, taken 2.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='CAM'")), QStringList({"29"}));
    // A new document takes the main currency.
    escribir(aEscribir(kAlbaranes, 300002, true, {}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Moneda] FROM [Cabecera Albaranes de Venta] WHERE [Numero]=300002")),
              QStringList({"2"}));
    // A document another station deleted meanwhile is not written again.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Albaranes de Venta] WHERE [Numero]=300002"));
    EXPECT_THROW(escribir(aEscribir(kAlbaranes, 300002, false, {{"CAM", 1}})), EscrituraRechazada);
    EXPECT_TRUE(lineas(kAlbaranes, 300002).isEmpty());
}

TEST_F(GuardarDocVentas, AnInvoicedDeliveryNoteIsKnownByItsInvoicesAndItsStoredMark)
{
    documento(kAlbaranes, 5, {{QStringLiteral("Facturado"), true}}, {});
    documento(kAlbaranes, 6, {{QStringLiteral("Facturado"), true}}, {});
    documento(kAlbaranes, 7, {}, {});
    documento(QStringLiteral("Facturas de Venta"), 12, {}, {{QStringLiteral("ALBARAN5"), 0, 0}});
    documento(QStringLiteral("Notas de Venta"), 3, {}, {{QStringLiteral("Albaran 5"), 0, 0}, {QStringLiteral("ALBARAN55"), 0, 0}});
    const QString m = QStringLiteral("Imposible modificar un albarán ya facturado.");
    const struct {
        qint32 numero;
        std::optional<bool> casilla;
        QString motivo;
    } casos[] = {
        {5, true, m + "\nEstá en Facturas de Venta nº 12, Notas de Venta nº 3."},
        {5, false, m + "\nEstá en Facturas de Venta nº 12, Notas de Venta nº 3."},
        {5, std::nullopt, m + "\nEstá en Facturas de Venta nº 12, Notas de Venta nº 3."},
        {6, true, m},             // marked and the box still ticked
        {6, false, QString()},    // unticked: the user's way out
        {6, std::nullopt, QString()},
        {7, true, QString()},     // never invoiced
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(MotivoAlbaranFacturado(empresa->bd(), kAlbaranes, c.numero, c.casilla, m), c.motivo);
    }
}

TEST_F(GuardarDocVentas, AFigureOrATextNoSaleCanHaveIsRefusedNamedWithNothingStored)
{
    // The figures the window refuses, and texts with a character no text
    // may hold, handed to the writer by any caller: each refused with its
    // name and line, the database as it was, for a new document and for a
    // stored one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using Cambio = std::function<void(DocumentoAEscribir&)>;
    const auto linea = [](size_t i, const char* columna, const QVariant& valor) -> Cambio {
        return [=](DocumentoAEscribir& d) {
            for (auto& [c, v] : d.lineas[i])
                if (c == QLatin1String(columna)) {
                    v = valor;
                    return;
                }
            d.lineas[i].append({QString::fromLatin1(columna), valor});
        };
    };
    const auto cabecera = [](const char* columna, const QVariant& valor) -> Cambio {
        return [=](DocumentoAEscribir& d) { d.cabecera.append({QString::fromLatin1(columna), valor}); };
    };
    const struct {
        Cambio cambio;
        const char* motivo;
    } casos[] = {
        {linea(0, "Cantidad", nan), "La cantidad de la línea 1 no es válida."},
        {linea(1, "Cantidad", inf), "La cantidad de la línea 2 no es válida."},
        {linea(0, "Cantidad", 2e6), "La cantidad de la línea 1 no es válida."},
        {linea(0, "Precio", 1e12), "El precio de la línea 1 no es válido."},
        {linea(1, "Precio", QStringLiteral("doce")), "El precio de la línea 2 no es válido."},
        {linea(0, "Coste", -inf), "El coste de la línea 1 no es válido."},
        {linea(0, "Descuento", -5.0), "El descuento de la línea 1 no es válido."},
        {linea(1, "IVA", 121.0), "El tipo de impuesto de la línea 2 no es válido."},
        {linea(0, "RE", nan), "El recargo de la línea 1 no es válido."},
        // Each within its bound, but 100.000 × 100.000 sells for more than any sale.
        {[&](DocumentoAEscribir& d) { linea(0, "Cantidad", 1e5)(d); linea(0, "Precio", 1e5)(d); },
         "El importe de la línea 1 no es válido."},
        {cabecera("Descuento PP", -2.0), "El descuento por pronto pago no es válido."},
        {cabecera("Comision", 100.5), "La comisión no es válida."},
        {cabecera("Gastos", inf), "El importe de los gastos no es válido."},
        {cabecera("Portes", 1e12), "El importe de los portes no es válido."},
        // A NUL would cut the text where it stands, a control character
        // would break every file the document is written to.
        {linea(1, "Descripcion", QStringLiteral("antes") + QChar(0) + QStringLiteral("después")),
         "La descripción de la línea 2 tiene un carácter que no se puede guardar."},
        {linea(0, "Articulo", QStringLiteral("CAM\x1b")), "El campo «Articulo» de la línea 1 tiene un carácter que no se puede guardar."},
        {cabecera("Domicilio", QStringLiteral("Calle\tMayor")),
         "El campo «Domicilio» tiene un carácter que no se puede guardar."},
        {cabecera("Observaciones", QStringLiteral("Entregar\aa las 9") + QChar(0xFFFF)),
         "El campo «Observaciones» tiene un carácter que no se puede guardar."},
    };
    escribir(aEscribir(kAlbaranes, 500001, true, {{"CAM", 1}, {"C1", 1}}));
    for (const bool nuevo : {true, false}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(nuevo ? "new: " : "stored: ") + c.motivo);
            DocumentoAEscribir d = aEscribir(kAlbaranes, nuevo ? 500002 : 500001, nuevo, {{"CAM", 2}, {"C2", 3}});
            c.cambio(d);
            const QStringList antes = empresa->volcado();
            try {
                escribir(d);
                ADD_FAILURE() << "stored";
            } catch (const DatoNoValido& e) {
                EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.motivo));
            }
            EXPECT_EQ(empresa->volcado(), antes);
        }
    }
    // A memo keeps its tabs and line breaks.
    DocumentoAEscribir d = aEscribir(kAlbaranes, 500001, false, {{"CAM", 1}});
    d.cabecera.append({QStringLiteral("Observaciones"), QStringLiteral("Entregar\ta las 9\r\nLlamar antes")});
    escribir(d);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Observaciones] FROM [Cabecera Albaranes de Venta] WHERE [Numero]=500001")),
              QStringList({"Entregar\ta las 9\r\nLlamar antes"}));
}

TEST_F(GuardarDocVentas, AnInvoicedDeliveryNoteIsNeitherChangedNorDeletedWithoutItsWindow)
{
    // Note 500001 took its stock; an invoice names it, or only its stored
    // mark says it is invoiced. The kind's writer refuses either, with the
    // stock and everything else as it was; the window's unticked box lets a
    // note with only the mark through.
    const DocumentoAEscribir nota = aEscribir(kAlbaranes, 500001, true, {{"CAM", 4}});
    escribir(nota);
    DocumentoAEscribir cambiada = aEscribir(kAlbaranes, 500001, false, {{"CAM", 1}});
    const QString modificar = QStringLiteral("Imposible modificar un albarán ya facturado.");
    const QString eliminar = QStringLiteral("Imposible eliminar un albarán ya facturado.");
    const struct {
        const char* nombre;
        bool enFactura;
        std::optional<bool> casilla;
        QString motivoGuardar, motivoEliminar;
    } casos[] = {
        {"named by an invoice", true, std::nullopt, modificar + "\nEstá en Facturas de Venta nº 12.",
         eliminar + "\nEstá en Facturas de Venta nº 12."},
        {"named by an invoice, box unticked", true, false, modificar + "\nEstá en Facturas de Venta nº 12.",
         eliminar + "\nEstá en Facturas de Venta nº 12."},
        {"its stored mark", false, std::nullopt, modificar, eliminar},
        {"its stored mark, box ticked", false, true, modificar, eliminar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas de Venta]"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas de Venta]"));
        empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=? WHERE [Numero]=500001"),
                              {!c.enFactura});
        if (c.enFactura)
            documento(QStringLiteral("Facturas de Venta"), 12, {}, {{QStringLiteral("ALBARAN500001"), 0, 0}});
        OpcionesEscrituraDocumento op = EscrituraDocVentas(kAlbaranes);
        op.casillaFacturado = c.casilla;
        const QStringList antes = empresa->volcado();
        for (const bool guardar : {true, false}) {
            try {
                if (guardar)
                    EscribirDocumentoEnBase(empresa->bd(), cambiada, op);
                else
                    EliminarDocumentoDeBase(empresa->bd(), kAlbaranes, 500001, op);
                ADD_FAILURE() << (guardar ? "stored" : "deleted");
            } catch (const EscrituraRechazada& e) {
                EXPECT_EQ(e.descripcion(), guardar ? c.motivoGuardar : c.motivoEliminar);
            }
            EXPECT_EQ(empresa->volcado(), antes);
        }
    }
    // Only the mark, and the window's box unticked: the user's way out.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas de Venta]"));
    OpcionesEscrituraDocumento op = EscrituraDocVentas(kAlbaranes);
    op.casillaFacturado = false;
    EscribirDocumentoEnBase(empresa->bd(), cambiada, op);
    EXPECT_EQ(lineas(kAlbaranes, 500001), QStringList({"1|CAM|1"}));
    // The kinds that are no delivery note keep no such guard.
    EXPECT_FALSE(EscrituraDocVentas(kPresupuestos).albaranFacturable);
}

} // namespace
