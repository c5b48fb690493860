// The bulk change of a field: the new value of one record for each kind of
// change (prices with VAT, component sums, profit, rounding, commercial
// endings), the choices refused before a run, the run over the selected
// records (a simulation writes nothing, an error on one record leaves every
// record as it was, quotes in bounds and patterns only compared) and the
// optional password.

#include "apoyo/EmpresaPrueba.h"
#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "masters/ModificarRegistros.h"
#include "masters/modArticulos.h"
#include "masters/modArticulosCompuestos.h"
#include "platform/settings/Configuracion.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Checks the bulk change of a field from the user's choice to the stored records. An
// EleccionModificacion goes with a table definition to ResolverCambio, which returns a reason for
// refusal or fills a CambioResuelto; that goes to ProcesarRegistro for one record given by hand,
// or to ModificarRegistros for the selected rows of the database. The number format globals set in
// SetUp decide many of the expected texts. A second fixture covers the password question with
// queued dialog answers and two stored settings, which it clears before each test.
class ModificarRegistrosPrueba : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesPesetas = 0;
        NumDecimalesCantidades = 2;
    }

    // The definition comes from the test database, so a choice is checked against the real columns
    // and their types, such as the 16-bit Tamaño.
    dao::TableDef articulos() { return empresa->bd().TableDefinition(kTablaArticulos); }

    // Uses EXPECT and not ASSERT because the function returns a value, which ASSERT does not
    // allow. After a refusal the test goes on with whatever c holds, so later failures may only
    // follow from the first one.
    CambioResuelto resolver(const EleccionModificacion& e, int modelo = 0, bool margen = false)
    {
        CambioResuelto c;
        const QString motivo = ResolverCambio(articulos(), modelo, e, margen, c);
        EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
        return c;
    }

    // Values in mas are inserted last and replace the defaults with the same key, so a test can
    // also give its own description.
    void articulo(const QString& ref, const QVariantMap& mas = {})
    {
        QVariantMap v{{QStringLiteral("Referencia"), ref}, {QStringLiteral("Descripcion"), QStringLiteral("Art ") + ref}};
        for (auto it = mas.begin(); it != mas.end(); ++it)
            v.insert(it.key(), it.value());
        empresa->insertar(kTablaArticulos, v);
    }

    QVariant leer(const QString& ref, const QString& campo)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [Articulos] WHERE [Referencia]=?").arg(campo), {ref});
        return rs.Eof() ? QVariant() : rs(campo);
    }
};

// Sets the four members shared by the tests and leaves the others at the defaults of the struct;
// callers add the function, yes/no, adjustment or commercial settings afterwards. The value is
// text in the user's format, with a decimal comma.
EleccionModificacion Eleccion(const QString& campo, ClaseCambio clase, const QString& valor, bool redondear = true)
{
    EleccionModificacion e;
    e.campo = campo;
    e.clase = clase;
    e.valor = valor;
    e.redondear = redondear;
    return e;
}

// Gives a commercial change whose other settings stay the same while the step varies, so that a
// refusal of 0, of an empty text or of -1 comes from the step.
EleccionModificacion Comercial(bool aLaBaja, const QString& tramo = QStringLiteral("1,00"))
{
    EleccionModificacion e = Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QString());
    e.comercial = true;
    e.tramo = tramo;
    e.terminacion = QStringLiteral("0,99");
    e.aLaBaja = aLaBaja;
    return e;
}

// The cases fill this by position, so a new member in the middle would shift the values after it.
struct CasoRegistro {
    const char* nombre;
    EleccionModificacion eleccion;
    int modelo;
    bool margen;
    // Also filled by position: the current value, the VAT rate, the other field read by a
    // function, the cost, the profit percentage and the sum of the components. Members left out or
    // given as {} are null or keep their default.
    DatosRegistro datos;
    bool simulacion;
    QVariant nuevo; // null: the record is left as it is
    const char* antes;
    const char* despues;
};

// A price offered to the user but not stored under this name: the change is worked on the price
// with VAT, and the result is written net to PVP 1.
const QString kPvp1Iva = QStringLiteral("PVP 1 con IVA");

} // namespace

TEST_F(ModificarRegistrosPrueba, NuevoValorDeCadaClaseDeCambio)
{
    // siNo has three states: 1 sets the field, 0 clears it and 2 leaves the record as it is, which
    // gives a null new value and not false.
    EleccionModificacion siNoGris = Eleccion(QStringLiteral("No Actualizar Stock"), ClaseCambio::EstableceFijo, QString());
    siNoGris.siNo = 2;
    EleccionModificacion siNoMarcado = siNoGris;
    siNoMarcado.siNo = 1;
    EleccionModificacion siNoVacio = siNoGris;
    siNoVacio.siNo = 0;
    // The value is the second operand: PVP 2 becomes PVP 1 × 2,5, whatever PVP 2 held before. With
    // 4 in PVP 1 the old 1 becomes 10.
    EleccionModificacion funcion = Eleccion(QStringLiteral("PVP 2"), ClaseCambio::Funcion, QStringLiteral("2,5"));
    funcion.campoFuncion = QStringLiteral("PVP 1");
    funcion.operador = QStringLiteral("*");
    // The same choice serves two models. With kModeloCompuestos the price is the sum of the
    // components, with kModeloBeneficio it comes from cost and profit, so the case's modelo
    // decides the calculation.
    EleccionModificacion ajustar = Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QString());
    ajustar.ajustar = true;

    // QString::number writes a decimal point, which in the user's format groups thousands, so it
    // is turned into the comma: 12.34 becomes 12,34. It keeps six significant digits, enough for
    // the prices used here but not for longer ones.
    auto conEstablece = [](double valor) {
        EleccionModificacion e = Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QString());
        e.valor = QString::number(valor).replace(QLatin1Char('.'), QLatin1Char(','));
        return e;
    };
    // terminacion is not set, so the expected endings in 0.99 rest on the default of the struct. A
    // price equal to the step is left alone: 1 with step 1 stays 1 instead of falling to 0.99.
    auto comercial = [&](double precio, bool baja, const QString& tramo = QStringLiteral("1,00")) {
        EleccionModificacion e = conEstablece(precio);
        e.comercial = true;
        e.tramo = tramo;
        e.aLaBaja = baja;
        return e;
    };

    // Stored value and shown text can differ. A price with VAT keeps its net value unrounded, 10.1
    // / 1.21, while the text shows 10,10; a price worked from a margin is stored already rounded,
    // 14.29. Stored fields appear without padding, 8 and not 8,00. The yes/no texts are compared
    // exactly, Si before the change and Sí after it.
    const std::vector<CasoRegistro> casos = {
        // 10 × 1.21 = 12.1 before; 10 + 10 % = 11 net, 11 × 1.21 = 13.31 after.
        {"PorcentajeSobrePrecioConIva", Eleccion(kPvp1Iva, ClaseCambio::AumentaPorcentaje, QStringLiteral("10")), 0,
         false, {10.0, 21}, false, 11.0, "12,1", "13,31"},
        {"PorcentajeSobrePrecioConIvaSimulado", Eleccion(kPvp1Iva, ClaseCambio::AumentaPorcentaje, QStringLiteral("10")),
         0, false, {10.0, 21}, true, 11.0, "12,1", "13,31"},
        // 12.1 − 2 = 10.1 with VAT; 10.1 / 1.21 = 8.347107... stored net.
        {"FijoMenosSobrePrecioConIva", Eleccion(kPvp1Iva, ClaseCambio::DisminuyeFijo, QStringLiteral("2")), 0, false,
         {10.0, 21}, false, 10.1 / 1.21, "12,1", "10,10"},
        // 10 − 2 = 8 on the stored price.
        {"FijoMenosSobreCampo", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::DisminuyeFijo, QStringLiteral("2")), 0,
         false, {10.0, 21}, false, 8.0, "10", "8"},
        // 200 − 15 % = 170.
        {"PorcentajeMenosSobreCampo", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::DisminuyePorcentaje, QStringLiteral("15")),
         0, false, {200.0, 0}, false, 170.0, "200", "170"},
        // 1500 + 2,5 = 1502.5; the value before is grouped with no decimals.
        {"FijoMasConMilesAntes", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::AumentaFijo, QStringLiteral("2,5")), 0,
         false, {1500.0, 0}, false, 1502.5, "1.500", "1502,5"},
        // No tax type: the price with VAT is the net price.
        {"SinTipoDeImpuesto", Eleccion(kPvp1Iva, ClaseCambio::EstableceFijo, QStringLiteral("15")), 0, false, {12.5, 0},
         false, 15.0, "12,5", "15,00"},
        {"ImporteVacioNoCambiaCampo", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::AumentaFijo, QString()), 0, false,
         {10.0, 0}, false, QVariant(), "10", "(sin cambio)"},
        {"ImporteVacioNoCambiaPrecioConIva", Eleccion(kPvp1Iva, ClaseCambio::AumentaFijo, QString()), 0, false,
         {10.0, 21}, false, QVariant(), "12,1", "(sin cambio)"},
        {"CampoVacioNoCambia", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::AumentaPorcentaje, QStringLiteral("10")), 0,
         false, {QVariant(), 0}, true, QVariant(), "", "(sin cambio)"},
        // The fixed value is written as that number and shown as typed, not rounded to two decimals.
        {"FijoSeMuestraComoSeTecleo", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QStringLiteral("7,5")),
         0, false, {1.0, 0}, false, 7.5, "1", "7,5"},
        // 4 × 2,5 = 10.
        {"FuncionDeOtroCampo", funcion, 0, false, {QVariant(1.0), 0, QVariant(4.0)}, false, 10.0, "1", "10"},
        // Components 2 × 3.50 + 1 × 4 = 11, summed by the run.
        {"SumaDeComponentes", ajustar, kModeloCompuestos, false, {5.0, 0, {}, {}, {}, 11.0}, false, 11.0, "5", "11"},
        // Mark-up: 10 + 10 × 30 / 100 = 13.
        {"BeneficioSobreCoste", ajustar, kModeloBeneficio, false, {5.0, 0, {}, 10.0, 30.0}, false, 13.0, "5", "13"},
        // Margin: 10 / (1 − 0.30) = 14.285714..., rounded to 14.29.
        {"MargenSobreVenta", ajustar, kModeloBeneficio, true, {5.0, 0, {}, 10.0, 30.0}, false, 14.29, "5", "14,29"},
        {"BeneficioSinCosteNoCambia", ajustar, kModeloBeneficio, false, {5.0, 0, {}, QVariant(), 30.0}, false,
         QVariant(), "5", "(sin cambio)"},
        {"SiNoMarcado", siNoMarcado, 0, false, {false}, false, true, "No", "Sí"},
        {"SiNoVacio", siNoVacio, 0, false, {true}, true, false, "Si", "No"},
        {"SiNoGrisSeDejaComoEsta", siNoGris, 0, false, {true}, false, QVariant(), "Si", "(sin cambio)"},
        // Step 1, ending 0.99: 12.34 → 12 − 0.01 down, 13 − 0.01 up.
        {"ComercialALaBaja", comercial(12.34, true), 0, false, {1.0, 0}, false, 11.99, "1", "11,99"},
        {"ComercialAlAlza", comercial(12.34, false), 0, false, {1.0, 0}, false, 12.99, "1", "12,99"},
        {"ComercialEnteroALaBaja", comercial(12, true), 0, false, {1.0, 0}, false, 11.99, "1", "11,99"},
        {"ComercialEnteroAlAlza", comercial(12, false), 0, false, {1.0, 0}, false, 11.99, "1", "11,99"},
        // 9.99: down to 9 − 0.01 = 8.99; up to 10 − 0.01 = 9.99.
        {"ComercialNueveALaBaja", comercial(9.99, true), 0, false, {1.0, 0}, false, 8.99, "1", "8,99"},
        {"ComercialNueveAlAlza", comercial(9.99, false), 0, false, {1.0, 0}, false, 9.99, "1", "9,99"},
        {"ComercialNoPasaDelTramo", comercial(1, true), 0, false, {3.0, 0}, false, 1.0, "3", "1"},
        // Step 0,333 worked as 33 cents: 500 cents − (500 mod 33 = 5) = 495 → 4.95 − 0.01 = 4.94;
        // up: 495 + 33 = 528 → 5.28 − 0.01 = 5.27.
        {"ComercialTramoNoMultiploDeCentimoALaBaja", comercial(5, true, QStringLiteral("0,333")), 0, false, {1.0, 0},
         false, 4.94, "1", "4,94"},
        {"ComercialTramoNoMultiploDeCentimoAlAlza", comercial(5, false, QStringLiteral("0,333")), 0, false, {1.0, 0},
         false, 5.27, "1", "5,27"},
    };
    for (const CasoRegistro& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const CambioResuelto c = resolver(caso.eleccion, caso.modelo, caso.margen);
        // The record's data are passed in directly, so no article is needed. The simulated case
        // expects the same new value and texts as the real one: here the flag does not alter the
        // calculation.
        const ResultadoRegistro r = ProcesarRegistro(c, caso.datos, caso.simulacion);
        EXPECT_EQ(r.antes.Texto(), QString::fromUtf8(caso.antes));
        EXPECT_EQ(r.despues.Texto(), QString::fromUtf8(caso.despues));
        // Whether there is a new value is settled before any conversion, because a null QVariant
        // converts to 0 or false and could pass for a real result. When both are null, the two
        // texts are all there is to compare.
        ASSERT_EQ(r.nuevo.isNull(), caso.nuevo.isNull());
        if (caso.nuevo.typeId() == QMetaType::Bool)
            EXPECT_EQ(r.nuevo.toBool(), caso.nuevo.toBool());
        else if (!caso.nuevo.isNull())
            EXPECT_NEAR(r.nuevo.toDouble(), caso.nuevo.toDouble(), 1e-9);
    }
}

TEST_F(ModificarRegistrosPrueba, EleccionesQueNoPuedenCorrerSeRechazanAntes)
{
    // Dividing by 0 can be refused from the choice alone, since the operand is a constant and not
    // a field of the record.
    EleccionModificacion division = Eleccion(QStringLiteral("PVP 2"), ClaseCambio::Funcion, QStringLiteral("0"));
    division.campoFuncion = QStringLiteral("PVP 1");
    division.operador = QStringLiteral("/");
    EleccionModificacion funcionTexto = division;
    funcionTexto.campoFuncion = QStringLiteral("Descripcion");
    // The copied divisor 0 is replaced by 2, so that the text field is what gets this choice
    // refused and not the division.
    funcionTexto.valor = QStringLiteral("2");
    EleccionModificacion tramoCero = Comercial(true, QStringLiteral("0"));
    EleccionModificacion tramoVacio = Comercial(true, QString());
    EleccionModificacion tramoNegativo = Comercial(true, QStringLiteral("-1"));
    // Adjusting from cost and profit is accepted for PVP 1 further down but refused for the same
    // price with VAT.
    EleccionModificacion beneficioConIva = Eleccion(kPvp1Iva, ClaseCambio::EstableceFijo, QString());
    beneficioConIva.ajustar = true;
    // The choices are refused with the table definition as the only data, before any record is
    // looked at. Tamaño is a 16-bit field with a maximum of 32767, so 40000 cannot be written to
    // it.
    struct Caso {
        const char* nombre;
        EleccionModificacion eleccion;
        int modelo;
    } casos[] = {
        {"DivisionPorCero", division, 0},
        {"FuncionSobreCampoDeTexto", funcionTexto, 0},
        {"TramoCero", tramoCero, 0},
        {"TramoVacio", tramoVacio, 0},
        {"TramoNegativo", tramoNegativo, 0},
        {"PorcentajeVacio", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::AumentaPorcentaje, QString()), 0},
        {"ImporteQueNoEsNumero", Eleccion(QStringLiteral("PVP 1"), ClaseCambio::AumentaFijo, QStringLiteral("diez")), 0},
        {"EnteroQueNoCabe", Eleccion(QString::fromUtf8("Tamaño"), ClaseCambio::EstableceFijo, QStringLiteral("40000")), 0},
        {"CampoDeTexto", Eleccion(QStringLiteral("Descripcion"), ClaseCambio::EstableceFijo, QStringLiteral("1")), 0},
        {"BeneficioDeUnPrecioConIva", beneficioConIva, kModeloBeneficio},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CambioResuelto c;
        // Only the presence of a reason is checked, not its wording, so the messages may be
        // reworded freely.
        EXPECT_FALSE(ResolverCambio(articulos(), caso.modelo, caso.eleccion, false, c).isEmpty());
    }
    // A margin of 100 % on the sale price leaves no price: refused record by record.
    EleccionModificacion ajustar = Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QString());
    ajustar.ajustar = true;
    const CambioResuelto margen = resolver(ajustar, kModeloBeneficio, true);
    // With a margin the divisor is 1 − 100 / 100 = 0. At 99 it is 0.01 and the price comes to 10 /
    // 0.01 = 1000, large but valid. The percentage belongs to the record, so ResolverCambio has to
    // accept the choice and the check is made later.
    EXPECT_FALSE(MotivoRechazoRegistro(margen, {5.0, 0, {}, 10.0, 100.0}).isEmpty());
    EXPECT_TRUE(MotivoRechazoRegistro(margen, {5.0, 0, {}, 10.0, 99.0}).isEmpty());
    // As a mark-up the same 100 % is ordinary: 10 + 10 × 100 / 100 = 20.
    EXPECT_TRUE(MotivoRechazoRegistro(resolver(ajustar, kModeloBeneficio, false), {5.0, 0, {}, 10.0, 100.0}).isEmpty());
}

TEST_F(ModificarRegistrosPrueba, CamposOfrecidosPorTabla)
{
    const QStringList arts = CamposModificables(articulos());
    // A numeric field is offered, a text field is not, and neither is Compuesto, although it is a
    // yes/no field like others that are.
    EXPECT_TRUE(arts.contains(QStringLiteral("Stock")));
    EXPECT_FALSE(arts.contains(QStringLiteral("Descripcion")));
    EXPECT_FALSE(arts.contains(QStringLiteral("Compuesto")));
    // The three yes/no fields in the table's own order, then the nine prices with VAT last.
    EXPECT_LT(arts.indexOf(QStringLiteral("No Actualizar Stock")), arts.indexOf(QStringLiteral("Descripcion Centrada")));
    EXPECT_EQ(arts.mid(arts.size() - 9).front(), kPvp1Iva);
    EXPECT_EQ(arts.back(), QStringLiteral("PVP 9 con IVA"));
    const QStringList clientes = CamposModificables(empresa->bd().TableDefinition(QStringLiteral("Clientes")));
    // The loop below would pass without checking anything if the list were empty; the test on an
    // empty customer table also takes the first of these fields.
    EXPECT_FALSE(clientes.isEmpty());
    for (const QString& c : clientes) {
        EXPECT_FALSE(EsCampoConIVA(c)) << c.toStdString();
        EXPECT_FALSE(EsCampoSiNoModificable(c)) << c.toStdString();
    }
}

TEST_F(ModificarRegistrosPrueba, UnErrorEnElRegistro2500DejaLosCincoMilComoEstaban)
{
    dao::Database& bd = empresa->bd();
    // The references are padded to five digits, 00001 to 05000, so that their order as text is
    // also their order as numbers and 02500 is the 2,500th.
    bd.Transaccion([&] {
        for (int n = 1; n <= 5000; ++n)
            bd.Execute(QString::fromUtf8("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Tamaño]) VALUES (?,?,?)"),
                       {QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("Art"),
                        n == 2500 ? 20000 : 10});
    });
    // Doubling the size: 20,000 × 2 = 40,000 does not fit the 16-bit field of the 2,500th article.
    const CambioResuelto c =
        resolver(Eleccion(QString::fromUtf8("Tamaño"), ClaseCambio::AumentaPorcentaje, QStringLiteral("100")));
    // Caught by hand instead of with EXPECT_THROW, so that the error number can be checked as
    // well. An exception of another type would escape and fail the test.
    try {
        ModificarRegistros(bd, c, {}, false);
        ADD_FAILURE() << "the run went through";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.numero(), 6); // the overflow of the 2,500th record, after 2,499 were written
    }
    // Had the first 2,499 changes been kept, the sum would be 2,499 × 20 + 2,500 × 10 + 20,000 =
    // 94,980.
    dao::Recordset rs = bd.OpenRecordset(QString::fromUtf8("SELECT Sum([Tamaño]) AS S, Count(*) AS N FROM [Articulos]"));
    // 4,999 × 10 + 20,000 = 69,990: nothing was kept of the 2,499 written before the error.
    EXPECT_EQ(rs(QStringLiteral("S")).toLongLong(), 69990);
    EXPECT_EQ(rs(QStringLiteral("N")).toInt(), 5000);
}

TEST_F(ModificarRegistrosPrueba, SimulacionYRunReal)
{
    // Both articles refer to this rate by code 1; without it the price with VAT would equal the
    // net price and the texts below would not match.
    empresa->tiposImpuestos({{21, 5.2}});
    articulo(QStringLiteral("A1"), {{QStringLiteral("PVP 1"), 10.0}, {QStringLiteral("Tipo Impuesto"), 1}});
    articulo(QStringLiteral("A2"), {{QStringLiteral("PVP 1"), 20.0}, {QStringLiteral("Tipo Impuesto"), 1}});
    // One resolved change serves the simulation and the real run, so the two differ only in the
    // last argument.
    const CambioResuelto c = resolver(Eleccion(kPvp1Iva, ClaseCambio::AumentaPorcentaje, QStringLiteral("10")));

    const ResultadoModificacion sim = ModificarRegistros(empresa->bd(), c, {}, true);
    EXPECT_EQ(sim.cabeceras[3], QStringLiteral("(Simulacion)"));
    EXPECT_EQ(sim.cabeceras[2], QStringLiteral("PVP 1 con IVA (Antes)"));
    ASSERT_EQ(sim.filas.size(), 2u);
    EXPECT_EQ(sim.seleccionados, 2);
    // A2: 20 × 1.21 = 24.2 before, 22 × 1.21 = 26.62 after.
    EXPECT_EQ(sim.filas[1].antes.Texto(), QStringLiteral("24,2"));
    EXPECT_EQ(sim.filas[1].despues.Texto(), QStringLiteral("26,62"));
    // Read again from the database, because the rows of the result show the new values in a
    // simulation too.
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("A1"), QStringLiteral("PVP 1")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("A2"), QStringLiteral("PVP 1")).toDouble(), 20.0);

    const ResultadoModificacion real = ModificarRegistros(empresa->bd(), c, {}, false);
    EXPECT_EQ(real.cabeceras[3], QStringLiteral("(Despues)"));
    // 11 also shows that the real run started from the untouched 10; had the simulation written
    // its value, a second 10 % would give 12.1.
    EXPECT_NEAR(leer(QStringLiteral("A1"), QStringLiteral("PVP 1")).toDouble(), 11.0, 1e-9);
    EXPECT_NEAR(leer(QStringLiteral("A2"), QStringLiteral("PVP 1")).toDouble(), 22.0, 1e-9);
    EXPECT_EQ(real.filas[0].despues.Texto(), QStringLiteral("13,31"));
}

TEST_F(ModificarRegistrosPrueba, ComillasEnLimitesYPatronesSoloSeComparan)
{
    for (const char* r : {"O'BRIEN", "O'CONNOR", "PLAIN", "Q"})
        articulo(QString::fromUtf8(r), {{QStringLiteral("Stock Minimo"), 1.0}});
    // The runs below are simulations, so the articles stay the same from one case to the next and
    // the order of the cases does not matter.
    const CambioResuelto c = resolver(Eleccion(QStringLiteral("Stock Minimo"), ClaseCambio::EstableceFijo, QStringLiteral("5")));
    // In the range, O'BRIEN lies between O'B and O'C, while O'CONNOR comes after O'C because it is
    // longer, so it stays out. The text with OR is looked for literally and no reference contains
    // it. A selection without conditions takes every article.
    struct Caso {
        const char* nombre;
        SeleccionRegistros seleccion;
        QStringList esperadas;
    } casos[] = {
        {"RangoConComilla",
         {ModoBusqueda::Seleccion, {{QStringLiteral("Referencia"), QStringLiteral("O'B"), QStringLiteral("O'C")}}},
         {QStringLiteral("O'BRIEN")}},
        {"ContieneComilla",
         {ModoBusqueda::Busqueda, {}, QStringLiteral("Referencia"), QStringLiteral("'C"), Coincidencia::Contiene},
         {QStringLiteral("O'CONNOR")}},
        {"EmpiezaConComilla",
         {ModoBusqueda::Busqueda, {}, QStringLiteral("Referencia"), QStringLiteral("O'"), Coincidencia::Empieza},
         {QStringLiteral("O'BRIEN"), QStringLiteral("O'CONNOR")}},
        {"InyeccionQueNoEncuentraNada",
         {ModoBusqueda::Busqueda, {}, QStringLiteral("Referencia"), QStringLiteral("' OR 1=1 OR '"), Coincidencia::Contiene},
         {}},
        {"SeleccionSinCondicionesEsTodo", {ModoBusqueda::Seleccion}, {QStringLiteral("O'BRIEN"), QStringLiteral("O'CONNOR"),
                                                                      QStringLiteral("PLAIN"), QStringLiteral("Q")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const ResultadoModificacion r = ModificarRegistros(empresa->bd(), c, caso.seleccion, true);
        QStringList refs;
        for (const FilaModificacion& f : r.filas)
            refs << f.columna1.Texto();
        EXPECT_EQ(refs, caso.esperadas);
    }
    // A field name that is not the table's is refused, never written into the query.
    SeleccionRegistros mala{ModoBusqueda::Busqueda, {}, QStringLiteral("Referencia] OR 1=1 --"), QStringLiteral("x")};
    // The refusal comes as an exception and also in a simulation, because the name would be part
    // of the query whether or not anything is written.
    EXPECT_THROW(ModificarRegistros(empresa->bd(), c, mala, true), ErrorNumerado);
}

TEST_F(ModificarRegistrosPrueba, RangoNumericoEnFormatoDelUsuario)
{
    articulo(QStringLiteral("A"), {{QStringLiteral("Stock Minimo"), 999.0}});
    articulo(QStringLiteral("B"), {{QStringLiteral("Stock Minimo"), 1000.0}});
    articulo(QStringLiteral("C"), {{QStringLiteral("Stock Minimo"), 2500.5}});
    articulo(QStringLiteral("D"), {{QStringLiteral("Stock Minimo"), 2501.0}});
    const CambioResuelto c = resolver(Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QStringLiteral("1")));
    // The point groups thousands and the comma marks decimals, so the range runs from 1000 to
    // 2500.5 with both ends included: B and C enter, A with 999 and D with 2501 do not. Read as a
    // decimal point, 1.000 would be 1 and would let A in.
    const SeleccionRegistros s{ModoBusqueda::Seleccion,
                               {{QStringLiteral("Stock Minimo"), QStringLiteral("1.000"), QStringLiteral("2500,5")}}};
    const ResultadoModificacion r = ModificarRegistros(empresa->bd(), c, s, false);
    ASSERT_EQ(r.filas.size(), 2u);
    EXPECT_EQ(r.filas[0].columna1.Texto(), QStringLiteral("B"));
    EXPECT_EQ(r.filas[1].columna1.Texto(), QStringLiteral("C"));
    // A was created without a price, so 0 here means that the run did not write the 1 to it.
    EXPECT_TRUE(leer(QStringLiteral("A"), QStringLiteral("PVP 1")).toDouble() == 0);
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("C"), QStringLiteral("PVP 1")).toDouble(), 1.0);
    // A bound that is no number stops the run before anything is read.
    const SeleccionRegistros mala{ModoBusqueda::Seleccion,
                                  {{QStringLiteral("Stock Minimo"), QStringLiteral("uno"), QStringLiteral("2")}}};
    // A real run is asked for, yet the bad bound raises an error instead of being taken as 0 or as
    // an open end.
    EXPECT_THROW(ModificarRegistros(empresa->bd(), c, mala, false), ErrorNumerado);
}

TEST_F(ModificarRegistrosPrueba, PreciosDeCompuestosDesdeSusComponentes)
{
    articulo(QStringLiteral("PACK"), {{QStringLiteral("Compuesto"), true}, {QStringLiteral("PVP 1"), 1.0}});
    articulo(QStringLiteral("VACIO"), {{QStringLiteral("Compuesto"), true}, {QStringLiteral("PVP 1"), 7.0}});
    articulo(QStringLiteral("SUELTO"), {{QStringLiteral("PVP 1"), 3.0}});
    articulo(QStringLiteral("X"));
    articulo(QStringLiteral("Y"));
    // An empty text means that the composite was saved. X and Y have no price of their own here,
    // so the 3.5 and 4 in the sum come from the component lines.
    ASSERT_TRUE(GuardarCompuesto(empresa->bd(), QStringLiteral("PACK"),
                                 {{QStringLiteral("X"), QStringLiteral("x"), 2, 3.5}, {QStringLiteral("Y"), QStringLiteral("y"), 1, 4}},
                                 {})
                    .isEmpty());
    EleccionModificacion e = Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QString());
    e.ajustar = true;
    // The selection is empty, yet SUELTO stays out: the model limits the records as well as
    // choosing the calculation.
    const ResultadoModificacion r = ModificarRegistros(empresa->bd(), resolver(e, kModeloCompuestos), {}, false);
    // Only the composites; 2 × 3.50 + 1 × 4 = 11, and 0 without components.
    ASSERT_EQ(r.filas.size(), 2u);
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("PACK"), QStringLiteral("PVP 1")).toDouble(), 11.0);
    // A composite without components loses its 7 and gets 0, unlike an article without cost in the
    // profit model, which is left as it is.
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("VACIO"), QStringLiteral("PVP 1")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("SUELTO"), QStringLiteral("PVP 1")).toDouble(), 3.0);
}

TEST_F(ModificarRegistrosPrueba, MargenDel100PorCientoNoCambiaNingunRegistro)
{
    articulo(QStringLiteral("A"), {{QStringLiteral("Ultimo Precio Compra"), 10.0}, {QStringLiteral("Beneficio PVP 1"), 30.0},
                                   {QStringLiteral("PVP 1"), 1.0}});
    articulo(QStringLiteral("B"), {{QStringLiteral("Ultimo Precio Compra"), 10.0}, {QStringLiteral("Beneficio PVP 1"), 100.0},
                                   {QStringLiteral("PVP 1"), 1.0}});
    EleccionModificacion e = Eleccion(QStringLiteral("PVP 1"), ClaseCambio::EstableceFijo, QString());
    e.ajustar = true;
    // A on its own would be valid, 10 / (1 − 0.30) = 14.29, but B has a margin of 100 % and stops
    // the whole run.
    EXPECT_THROW(ModificarRegistros(empresa->bd(), resolver(e, kModeloBeneficio, true), {}, false), ErrorNumerado);
    // A keeps its 1, so the refusal of one record also holds back the change of the others.
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("A"), QStringLiteral("PVP 1")).toDouble(), 1.0);
}

TEST_F(ModificarRegistrosPrueba, SeleccionVaciaDeClientes)
{
    EleccionModificacion e;
    const dao::TableDef def = empresa->bd().TableDefinition(QStringLiteral("Clientes"));
    // Takes whichever field is offered first, so the test does not depend on a column name of the
    // customers table.
    e.campo = CamposModificables(def).front();
    e.valor = QStringLiteral("1");
    CambioResuelto c;
    ASSERT_TRUE(ResolverCambio(def, 0, e, false, c).isEmpty());
    // No table is passed here; the run learns from the resolved change that it works on Clientes.
    // With no records it returns an empty result and raises no error.
    const ResultadoModificacion r = ModificarRegistros(empresa->bd(), c, {}, true);
    EXPECT_TRUE(r.filas.empty());
    EXPECT_EQ(r.seleccionados, 0);
    // The first two headings come from the table's first two fields, so they are filled in even
    // when there are no rows.
    EXPECT_EQ(r.cabeceras[0], def.Fields[0].Name);
    EXPECT_EQ(r.cabeceras[1], def.Fields[1].Name);
}

// ---------------------------------------------------------------- password

class ContrasenaModificaciones : public pruebas::ConDialogos {
protected:
    // The settings are cleared after the base SetUp, so that a password stored by one test does
    // not make the next one ask.
    void SetUp() override
    {
        ConDialogos::SetUp();
        BorrarConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8("Contraseña2"));
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UltimaPwd2"));
    }
    // guardada is the password in force and ultima the last one accepted. Comparing them shows
    // whether an acceptance was recorded.
    static QString guardada() { return LeerConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8("Contraseña2")); }
    static QString ultima() { return LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UltimaPwd2")); }
};

TEST_F(ContrasenaModificaciones, SinContrasenaNoSePregunta)
{
    // Without a stored password access is granted at once; a question here would have no queued
    // answer.
    EXPECT_TRUE(ComprobarContrasenaModificaciones(QStringLiteral("Modificación de Articulos")));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(ContrasenaModificaciones, ValorEnClaroSeConvierteYSePreguntaUnaVez)
{
    GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8("Contraseña2"), QStringLiteral("secreta"));
    // Answers are queued in the order they will be used: the text for the password box, then the
    // button that closes the error message. That makes the two questions counted below.
    dialogos().responderTexto(QStringLiteral("mala"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ComprobarContrasenaModificaciones(QStringLiteral("T")));
    // The clear text is replaced by its encrypted form even though the answer was wrong, and the
    // encrypted value still accepts the original password.
    EXPECT_TRUE(EsContrasenaCifrada(guardada()));
    EXPECT_TRUE(ContrasenaCorrecta(guardada(), QStringLiteral("secreta")));
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[0].oculto);
    EXPECT_EQ(dialogos().preguntas()[1].texto, QString::fromUtf8("Contraseña incorrecta. Acceso denegado."));

    // Clears the questions recorded so far, so that the checks that follow see only those of the
    // next call.
    dialogos().reiniciar();
    dialogos().responderTexto(QStringLiteral("secreta"));
    EXPECT_TRUE(ComprobarContrasenaModificaciones(QStringLiteral("T")));
    // What is recorded on acceptance is the encrypted value, equal to the one in force, and not
    // the text typed.
    EXPECT_EQ(ultima(), guardada());
    // Accepted once: not asked again.
    dialogos().reiniciar();
    EXPECT_TRUE(ComprobarContrasenaModificaciones(QStringLiteral("T")));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(ContrasenaModificaciones, ClaroYaAceptadoSeConvierteSinPreguntar)
{
    GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8("Contraseña2"), QStringLiteral("secreta"));
    // Both settings hold the same clear text, which counts as already accepted. They are converted
    // together and must end up equal, or the earlier acceptance would no longer match the password
    // in force.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UltimaPwd2"), QStringLiteral("secreta"));
    EXPECT_TRUE(ComprobarContrasenaModificaciones(QStringLiteral("T")));
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_TRUE(EsContrasenaCifrada(ultima()));
    EXPECT_EQ(ultima(), guardada());
}

TEST_F(ContrasenaModificaciones, CancelarEsComoUnaContrasenaMala)
{
    // The password is stored already encrypted, so this case has no conversion and checks the
    // cancelled question alone.
    GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8("Contraseña2"), CifrarContrasena(QStringLiteral("x")));
    dialogos().responder(Respuesta::Cancelar);
    // Cancelling also leads to the message of denied access, which needs its own answer.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ComprobarContrasenaModificaciones(QStringLiteral("T")));
    // A refusal leaves no trace in the accepted password, so it cannot open the way for a later
    // call.
    EXPECT_TRUE(ultima().isEmpty());
}
