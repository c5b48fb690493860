/*
 * Checks how the company record, the tax rates and the options are loaded into global variables,
 * how the company password is asked for, and how the shared connection follows the open company. A
 * test writes rows and settings, often puts marker values into the globals, calls the load and
 * then looks at which globals changed. The load goes step by step, so an error in the middle
 * leaves the earlier values set and the later ones as they were. Answers to expected boxes are
 * queued first, and globals persist between tests.
 */
#include "core/ModEmpresa.h"

#include "apoyo/EmpresaPrueba.h"
#include "core/Contrasenas.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"
#include "VentanaFalsa.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brv;

namespace {

class CargaEmpresa : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // Options are removed before each test, so the defaults apply unless the test stores its
        // own.
        BorrarConfiguracion(QStringLiteral("Opciones"));
        FijarTituloAplicacion(QStringLiteral("Brinvaloto"));
    }
    // Receives the caption that the loads set, so the tests can read it without a real main
    // window.
    pruebas::VentanaFalsa ventana;
};

TEST_F(CargaEmpresa, CopiaElRegistroYLosTiposEnElEstadoCompartido)
{
    // The null amount has to fall back to 400, while the other one is taken from the record as
    // 2500.
    empresa->datosEmpresa({{QStringLiteral("Importe minimo Fac Simpl"), QVariant()},
                           {QStringLiteral("Importe minimo Fac"), 2500}});
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    // The 99 marks slot 0 so that the test can see the load overwrite it with 0.
    TiposIVA[0] = TiposRecargo[0] = 99;

    CargarDatosEmpresa();

    EXPECT_EQ(ImporteMinimoFacturaSimplificada, 400);
    EXPECT_EQ(ImporteMinimoFactura, 2500);
    // The rates were stored as 21, 10, 4, 0 and land in slots 3, 2, 1, 0, with the surcharge of
    // each rate in the same slot of the other array.
    EXPECT_EQ(TiposIVA, (std::array<double, 5>{0, 4, 10, 21, 0}));
    EXPECT_EQ(TiposRecargo, (std::array<double, 5>{0, 0.5, 1.4, 5.2, 0}));
    EXPECT_FALSE(MonedaDual);
    EXPECT_TRUE(AvisarRiesgo);
    EXPECT_EQ(CodigoCajaPagos, 3);
    EXPECT_EQ(EstadoInicialRecibos, QStringLiteral("Pagado"));
    EXPECT_EQ(MonedaPrincipal, 2);
    EXPECT_EQ(EmpresaRazonSocial, QStringLiteral("Peluquería Centro S.L."));
    EXPECT_EQ(EmpresaRegistroMercantil, QStringLiteral("Tomo 1, folio 2"));
    // No option is stored in this test, so this is the default number of copies, and the 0
    // decimals for ticket quantities below are a default too.
    EXPECT_EQ(CopiasAConservar, 5);
    EXPECT_EQ(NumDecimalesTotalDocumento, 2);
    EXPECT_EQ(NumDecimalesCantidadTicket, 0);
    // With no current user, the caption leaves out the user part and names just the company.
    EXPECT_EQ(ventana.caption, QStringLiteral("Brinvaloto. Empresa: Salon Centro"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(CargaEmpresa, AjustesDeCopiasDecimalesYCambio)
{
    empresa->datosEmpresa();
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("num_copias_automaticas"), QStringLiteral("12"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("DecimalesCantidadTicket"), QStringLiteral("3"));
    CambioMonedaSecundaria = 166.386;

    CargarDatosEmpresa();
    EXPECT_EQ(CopiasAConservar, 12);
    EXPECT_EQ(NumDecimalesCantidadTicket, 3);
    EXPECT_DOUBLE_EQ(CambioMonedaSecundaria, 166.386); // empty setting: the rate stays

    // A number below 1 would delete an archive at every backup: the default stands.
    for (const char* valor : {"0", "-3"}) {
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("num_copias_automaticas"), QString::fromUtf8(valor));
        // The 12 is put back on each pass, so the 5 checked below has to come from this load and
        // not from the pass before.
        CopiasAConservar = 12;
        CargarDatosEmpresa();
        EXPECT_EQ(CopiasAConservar, 5) << valor;
    }

    // The setting is text with a decimal comma and has to be read as 1.5, replacing the 166.386
    // kept until now.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("RelacionPrincipalSecundaria"), QStringLiteral("1,5"));
    CargarDatosEmpresa();
    EXPECT_DOUBLE_EQ(CambioMonedaSecundaria, 1.5);
}

TEST_F(CargaEmpresa, MenosDeCuatroTiposMuestraElErrorYConservaLoLeido)
{
    empresa->datosEmpresa();
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}});
    // The sevens show which slots were written. The three rows fill slots 3, 2 and 1, and the
    // fourth read finds no row.
    TiposIVA = {7, 7, 7, 7, 7};
    dialogos().responder(Respuesta::Aceptar);

    CargarDatosEmpresa();

    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    // 3021 is the DAO error for having no current record.
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("3021")));
    EXPECT_EQ(TiposIVA, (std::array<double, 5>{7, 4, 10, 21, 7})); // slot 0 not reset
}

// A company file of zero bytes is damaged: the error box says so and the
// file is left as it was, never turned into an empty database.
TEST_F(CargaEmpresa, UnFicheroDeEmpresaVacioSeMuestraComoDanadoYNoSeToca)
{
    const QString vacio = empresa->ruta(QStringLiteral("07.MDB"));
    {
        // The inner block closes the file before the load looks at it, leaving zero bytes on disk.
        QFile f(vacio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FicheroEmpresa = QStringLiteral("07.MDB");
    dialogos().responder(Respuesta::Aceptar);

    CargarDatosEmpresa();

    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    // 3343 is the DAO error for an unrecognized database format.
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("3343"))) << dialogos().preguntas()[0].texto.toStdString();
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("dañada")));
    EXPECT_EQ(QFileInfo(vacio).size(), 0);
    // A "-wal" file is the write-ahead log that SQLite keeps beside a database. Finding one would
    // show that the empty file had been opened as a new database.
    EXPECT_FALSE(QFile::exists(vacio + QStringLiteral("-wal")));
}

TEST_F(CargaEmpresa, NuloEnBanderasEsFalsoYEnUnCodigoDetieneLaCarga)
{
    empresa->datosEmpresa({{QStringLiteral("Avisar Riesgo"), QVariant()}, {QStringLiteral("Estado"), QVariant()}});
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    // These two markers show how far the load got: the first belongs to the column that fails, the
    // second to one that is read later.
    EstadoInicialRecibos = QStringLiteral("antes");
    NumDecimalesEuros = 9;
    dialogos().responder(Respuesta::Aceptar);

    CargarDatosEmpresa();

    EXPECT_EQ(dialogos().preguntas().size(), 1u);
    // A null flag counts as false and does not stop the load; the single box comes from the null
    // in "Estado".
    EXPECT_FALSE(AvisarRiesgo);
    EXPECT_EQ(CodigoCajaPagos, 3);                          // read before the failure
    EXPECT_EQ(EstadoInicialRecibos, QStringLiteral("antes")); // the failing column
    EXPECT_EQ(NumDecimalesEuros, 9);                        // after it: untouched
}

// A save of the company record or of the options takes effect at once: the
// identity that headers and bank files carry and the minimum amounts come
// from the row just stored, and the caption keeps the user. The tax slots
// and the exchange rate, which their own windows set, are left alone.
TEST_F(CargaEmpresa, RecargarTraeLoGuardadoYElTituloConservaElUsuario)
{
    empresa->datosEmpresa();
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    CargarDatosEmpresa();
    // The row is changed directly in the table, so the globals stay out of date until the reload.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Nombre]=?, [Razon Social]=?, [NIF]=?, "
                                         "[Importe minimo Fac]=?, [Caja Pagos]=?"),
                          {QStringLiteral("Salon Norte"), QStringLiteral("Peluquería Norte S.L."),
                           QStringLiteral("B87654321"), 2800, 7});
    // A full load would put 4 back in this slot and take the rate of 150 from the setting stored
    // below. Keeping 99 and 200 proves that the reload skips both.
    TiposIVA[1] = 99;
    CambioMonedaSecundaria = 200;
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("RelacionPrincipalSecundaria"), QStringLiteral("150"));
    UsuarioActual = QStringLiteral("ana");
    CodigoEmpresa = QStringLiteral("1");

    RecargarDatosEmpresa();

    EXPECT_EQ(ventana.caption, QStringLiteral("Brinvaloto. Usuario: ana. Empresa: 1 - Salon Norte"));
    EXPECT_EQ(EmpresaNombre, QStringLiteral("Salon Norte"));
    EXPECT_EQ(EmpresaRazonSocial, QStringLiteral("Peluquería Norte S.L."));
    EXPECT_EQ(EmpresaNIF, QStringLiteral("B87654321"));
    EXPECT_EQ(ImporteMinimoFactura, 2800);
    EXPECT_EQ(CodigoCajaPagos, 7);
    EXPECT_EQ(TiposIVA[1], 99);
    EXPECT_EQ(CambioMonedaSecundaria, 200);
    EXPECT_TRUE(dialogos().preguntas().empty());
    // Both globals outlive the test, and the first test of this fixture expects a caption without
    // user or code. The checks above are not fatal, so this cleanup runs even when one of them
    // fails.
    UsuarioActual.clear();
    CodigoEmpresa.clear();
}

// The company password: stored form × typed answer.
struct CasoClave {
    // Becomes the last part of the test's name, where gtest accepts just letters, digits and
    // underscores.
    const char* nombre;
    QString almacenada;           // "hash:" + password, or the stored text itself
    std::optional<QString> tecleada; // nullopt: cancelled; not asked when the stored value is empty
    bool esperado;
};

class ClaveEmpresa : public CargaEmpresa, public ::testing::WithParamInterface<CasoClave> {};

TEST_P(ClaveEmpresa, ComparaLoTecleadoConLaFormaAlmacenada)
{
    const CasoClave& c = GetParam();
    QString almacenada = c.almacenada;
    // The hash is made at run time from the text after the five characters of "hash:", so the
    // table of cases holds no fixed hash.
    if (almacenada.startsWith(QStringLiteral("hash:")))
        almacenada = CifrarContrasena(almacenada.mid(5));
    empresa->datosEmpresa({{QStringLiteral("Contraseña"), almacenada}, {QStringLiteral("Codigo"), 5}});
    // With no stored password there must be no question, so no answer is queued and the count
    // below has to be 0.
    const bool pregunta = !almacenada.isEmpty();
    if (pregunta) {
        // An empty text is still an answer and differs from cancelling; "HashVacia" and
        // "HashCancelada" cover the two, and both are refused.
        if (c.tecleada)
            dialogos().responderTexto(*c.tecleada);
        else
            dialogos().responder(Respuesta::Cancelar);
    }

    EXPECT_EQ(ComprobarClaveEmpresa(), c.esperado);

    ASSERT_EQ(dialogos().preguntas().size(), pregunta ? 1u : 0u);
    if (pregunta) {
        const PeticionDialogo& p = dialogos().preguntas()[0];
        // The question identifies the company by code and name, which is why the code is set to 5
        // above.
        EXPECT_EQ(p.texto, QStringLiteral("Introduzca la contraseña para la empresa \n5 - Salon Centro"));
        EXPECT_TRUE(p.oculto);
    }
}

// Letter case matters for both stored forms: "tijeras7" fails against the hash and "TIJERAS7"
// against the clear text.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClaveEmpresa,
    ::testing::Values(CasoClave{"SinContrasena", QString(), std::nullopt, true},
                      CasoClave{"HashCorrecta", QStringLiteral("hash:Tijeras7"), QStringLiteral("Tijeras7"), true},
                      CasoClave{"HashOtraMayuscula", QStringLiteral("hash:Tijeras7"), QStringLiteral("tijeras7"), false},
                      CasoClave{"HashCancelada", QStringLiteral("hash:Tijeras7"), std::nullopt, false},
                      CasoClave{"HashVacia", QStringLiteral("hash:Tijeras7"), QString(), false},
                      CasoClave{"ClaraCorrecta", QStringLiteral("Tijeras7"), QStringLiteral("Tijeras7"), true},
                      CasoClave{"ClaraOtraMayuscula", QStringLiteral("Tijeras7"), QStringLiteral("TIJERAS7"), false}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CargaEmpresa, UnaContrasenaEnClaroSeGuardaCifradaTrasAcertarla)
{
    empresa->datosEmpresa({{QStringLiteral("Contraseña"), QStringLiteral("Tijeras7")}});
    dialogos().responderTexto(QStringLiteral("Tijeras7"));
    ASSERT_TRUE(ComprobarClaveEmpresa());

    // The record is read again from the table, since the change has to be in the database and not
    // just in memory. The new form must still accept the same password.
    auto rs = empresa->bd().OpenRecordset(QStringLiteral("Datos Empresa"));
    const QString almacenada = rs(QStringLiteral("Contraseña")).toString();
    EXPECT_TRUE(EsContrasenaCifrada(almacenada));
    EXPECT_TRUE(ContrasenaCorrecta(almacenada, QStringLiteral("Tijeras7")));
}

TEST_F(CargaEmpresa, SinRegistroDeEmpresaLaClaveSeRechazaTrasElError)
{
    // No company record is inserted here, so the password check cannot read one. It has to end in
    // a refusal, not in the "no password" case that lets the user in.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ComprobarClaveEmpresa());
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
}

} // namespace

namespace {

TEST_F(CargaEmpresa, LaConexionCompartidaSeAbreCuandoFaltaYSigueALaEmpresaAbierta)
{
    BaseDatosEmpresaAbierta.Close();
    dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
    // Comparing addresses proves that the function returns the shared object itself and not a
    // second connection.
    EXPECT_EQ(&bd, &BaseDatosEmpresaAbierta);
    ASSERT_TRUE(bd.isOpen());
    // FicheroEmpresa holds a bare file name, while the connection reports the full path inside the
    // test folder.
    EXPECT_EQ(bd.Name(), empresa->ruta(QStringLiteral("01.MDB")));

    // Left open on another company's file: the open company's file replaces it.
    pruebas::CrearBaseDatos(QStringLiteral("02.MDB"), {});
    BaseDatosEmpresaAbierta.Close();
    // The connection is open but on the wrong file, so testing isOpen() alone would not be enough
    // to decide whether it can be kept.
    BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    EXPECT_EQ(AbrirBaseDatosEmpresaAbierta().Name(), empresa->ruta(QStringLiteral("01.MDB")));

    BaseDatosEmpresaAbierta.Close();
    FicheroEmpresa.clear();
    // With no company file named there is nothing to open, and the caller gets an exception
    // instead of a closed connection.
    EXPECT_THROW(AbrirBaseDatosEmpresaAbierta(), dao::ErrorDao);
}

} // namespace
