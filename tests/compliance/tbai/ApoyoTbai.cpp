/*
 * Gives each TicketBAI test a company ready to issue and leaves the shared settings, user and
 * clock reset afterwards. SetUp builds on the base fixture: it adds the tables, fixes the clock,
 * stores the settings and writes the certificate files. Tests then store documents through
 * documento or ticketTbai, have them signed through emitirTbai and read the result back with
 * valor. The keys come from one Material object shared by the whole binary, so the local server
 * and the library that calls it rely on the same test authority.
 */
#include "ApoyoTbai.h"

#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "platform/firma/LibreriaFirma.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/settings/Configuracion.h"
#include "schema/Pasos.h"

#include <gtest/gtest.h>

namespace pruebas {

// The ñ puts a character beyond ASCII in the password, which must survive both the PKCS#12 file
// and the stored setting.
const QString ConEmpresaTbai::kClave = QStringLiteral("Tijeras-24 ñ");

// Built on the first call and kept until the program ends. Tests share it by reference, so a
// change made in one would reach the next.
MaterialTbai& Material()
{
    static MaterialTbai m;
    return m;
}

void ConEmpresaTbai::ajuste(const char* seccion, const char* clave, const QString& valor)
{
    brv::GuardarConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave), valor);
}

void ConEmpresaTbai::SetUp()
{
    ConEmpresa::SetUp();
    // The steps run in this order, and the first one to return false ends SetUp; GoogleTest then
    // skips the test body but still runs TearDown.
    for (bool (*paso)() : {brv::crearHistoricoLey, brv::compruLogUser, brv::CamposTbai, brv::CamposTbaiFinal,
                           brv::compruebaHistoricoTbai, brv::comprueba_CamposTbaiDatos, brv::CamposTbaiFinalFactura,
                           brv::CamposNumeroTBAI, brv::crearRegistrosTbai, brv::camposRectificativasTbai})
        ASSERT_TRUE(paso());
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    brv::UsuarioActual = QStringLiteral("ana");
    empresa->datosEmpresa({{QStringLiteral("Actividad"), QStringLiteral("Peluquería y estética")}});
    // Leaves the two series inserted below as the only ones, each the default for its document
    // type.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [SeriesFacturacion]"));
    empresa->insertar(brv::kTablaSeries, {{"SerieE", "FS24"}, {"Descripcion", "Tickets 2024"},
                                          {"Documento", "Tickets de Venta"}, {"Predeterminada", true}});
    empresa->insertar(brv::kTablaSeries, {{"SerieE", "F24"}, {"Descripcion", "Facturas 2024"},
                                          {"Documento", "Facturas de Venta"}, {"Predeterminada", true}});

    // Settings are wiped before being written, so a key left by an earlier test can't leak in;
    // "face" stays empty.
    for (const char* s : {"tBai", "face", "Firma"})
        brv::BorrarConfiguracion(QString::fromLatin1(s));
    ajuste("tBai", "Activar", "1");
    ajuste("tBai", "foral", "0");
    ajuste("tBai", "LicenciaTbai", "TBAIARbrinvaloto0001");
    ajuste("tBai", "NifDesarrolladora", "A01234567");
    ajuste("tBai", "NombreSoftware", "Brinvaloto");
    ajuste("tBai", "VersionSoftware", "1.0.0");
    // Comes after the tBai settings are written; TearDown repeats it after wiping them, so keep
    // that order.
    brv::cargarUrlsTbai();

    autoridadPem = empresa->ruta(QStringLiteral("autoridad.pem"));
    ASSERT_TRUE(EscribirFichero(autoridadPem, Material().autoridad.pem()));
    certificado = empresa->ruta(QStringLiteral("empresa.pfx"));
    ASSERT_TRUE(EscribirFichero(certificado, Material().firmante.pkcs12(kClave)));
    ajuste("Firma", "FicheroFirma", certificado);
    brv::GuardarClaveCertificado(kClave);
}

void ConEmpresaTbai::TearDown()
{
    for (const char* s : {"tBai", "face", "Firma"})
        brv::BorrarConfiguracion(QString::fromLatin1(s));
    brv::cargarUrlsTbai();
    brv::UsuarioActual.clear();
    brv::FijarReloj(QDateTime());
    ConEmpresa::TearDown();
}

// The class name completes both table names, "Cabecera " and "Lineas ". The numero argument
// replaces any Numero in the header, while Moneda becomes 2 only if the caller gave none. Lines
// are numbered from 1 in the order given.
void ConEmpresaTbai::documento(const QString& clase, qint32 numero, const QVariantMap& cabecera,
                               const std::vector<Linea>& lineas)
{
    QVariantMap c = cabecera;
    c.insert(QStringLiteral("Numero"), numero);
    if (!c.contains(QStringLiteral("Moneda")))
        c.insert(QStringLiteral("Moneda"), 2);
    empresa->insertar(QStringLiteral("Cabecera ") + clase, c);
    int n = 0;
    for (const Linea& l : lineas)
        empresa->insertar(QStringLiteral("Lineas ") + clase,
                          {{"Numero", numero}, {"Linea", ++n}, {"Articulo", l.articulo}, {"Descripcion", l.descripcion},
                           {"Cantidad", l.cantidad}, {"Precio", l.precio}, {"IVA", l.iva}, {"Descuento", l.descuento},
                           {"RE", l.re}});
}

void ConEmpresaTbai::ticketTbai(qint32 numero, qint32 numeroE, bool emitido)
{
    // Fecha carries midnight and Hora carries day zero of OLE dates, 30-12-1899, so each column
    // holds only its half of the moment. The line stops at the VAT rate, leaving discount and RE
    // at 0.
    documento(brv::kClaseTicketsTbai, numero,
              {{"SerieE", "FS24"}, {"NumeroE", numeroE}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
               {"Hora", QDateTime(QDate(1899, 12, 30), QTime(9, 15, 7))}},
              {{"CORTE", "Corte señora", 1, 12.25, 21}});
    if (emitido)
        emitirTbai(brv::kClaseTicketsTbai, numero);
}

void ConEmpresaTbai::emitirTbai(const QString& clase, qint32 numero)
{
    // The context keeps a pointer to this certificate, so it must outlive the transaction below.
    const brv::firma::Certificado c = brv::firma::AbrirCertificado(certificado, kClave);
    brv::AjustesImportes importes;
    importes.TiposIVA = {0, 21, 10, 4, 0};
    const brv::ContextoEmisionTbai contexto{brv::AjustesTbai::Leer(), importes, &c, brv::Ahora()};
    empresa->bd().Transaccion([&] { brv::EmitirRegistroTbai(empresa->bd(), clase, numero, contexto); });
}

std::unique_ptr<ServidorTls> ConEmpresaTbai::ServidorHacienda()
{
    return std::make_unique<ServidorTls>(Material().servidor.certificadoPem, Material().servidor.clavePem,
                                         Material().autoridad.pem());
}

// Needs the authority file that SetUp writes. The limits are in seconds, so a server that never
// answers costs a test about ten at most.
brv::firma::LibreriaFirma ConEmpresaTbai::LibreriaPruebas() const
{
    brv::firma::LibreriaFirma l;
    l.AutoridadesServidor = autoridadPem;
    l.SegundosConexion = 5;
    l.SegundosSinAvance = 5;
    l.SegundosTotal = 10;
    return l;
}

// Returns the first column of the first row, or an invalid QVariant when the query finds none. The
// value is taken before the recordset closes.
QVariant ConEmpresaTbai::valor(const QString& sql, const QVariantList& parametros)
{
    dao::Recordset rs = empresa->bd().OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
    const QVariant v = rs.Eof() ? QVariant() : rs.value(0);
    rs.Close();
    return v;
}

} // namespace pruebas
