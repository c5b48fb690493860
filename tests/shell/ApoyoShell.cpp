/*
 * Stands the shell tests on a working company: settings, dialogs, session globals and window
 * openings all come under the test's control. A dialog travels from the installed forwarder to
 * DialogosAceptarTodo, which spends its queued answers before falling back on a default. The
 * fixture builds the databases first and names the logged-in user last; teardown drops the
 * registered windows and routines before the base fixture goes.
 */
#include "shell/ApoyoShell.h"

#include "core/ClavesInstalacion.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"
#include "shell/Comandos.h"

namespace pruebas {

AjusteTemporal::AjusteTemporal(const QString& seccion, const QString& clave, const QString& valor)
    : seccion_(seccion), clave_(clave)
{
    brv::GuardarConfiguracion(seccion, clave, valor);
}

// An earlier value is not remembered: the setting ends up empty, even if it held something before.
AjusteTemporal::~AjusteTemporal() { brv::GuardarConfiguracion(seccion_, clave_, QString()); }

namespace {
// Installed as the provider while the real object lives elsewhere.
class Reenvio : public brv::ProveedorDialogos {
public:
    explicit Reenvio(DialogosAceptarTodo* destino) : destino_(destino) {}
    brv::RespuestaDialogo mostrar(const brv::PeticionDialogo& p) override { return destino_->mostrar(p); }

private:
    DialogosAceptarTodo* destino_;
};
} // namespace

DialogosAceptarTodo::DialogosAceptarTodo()
{
    // The provider is handed over as a unique_ptr, so a forwarder goes in; this object keeps its
    // own lifetime.
    anterior_ = brv::InstalarProveedorDialogos(std::make_unique<Reenvio>(this));
}

DialogosAceptarTodo::~DialogosAceptarTodo() { brv::InstalarProveedorDialogos(std::move(anterior_)); }

void DialogosAceptarTodo::responder(brv::Respuesta boton, const QString& texto) { cola_.push_back({boton, texto}); }

brv::RespuestaDialogo DialogosAceptarTodo::mostrar(const brv::PeticionDialogo& p)
{
    textos_ << p.texto;
    // Queued answers are used up in order, one per dialog; the default below applies once the
    // queue is empty.
    if (!cola_.empty()) {
        brv::RespuestaDialogo r = cola_.front();
        cola_.pop_front();
        return r;
    }
    const bool siNo = p.botones == brv::Botones::SiNo || p.botones == brv::Botones::SiNoCancelar;
    return {siNo ? brv::Respuesta::Si : brv::Respuesta::Aceptar, p.valorInicial};
}

void ConShell::SetUp()
{
    ConEmpresa::SetUp();
    empresa->datosEmpresa();
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    brv::compruLogUser();
    // Protected by the installation's password, as start-up leaves it.
    empresa->baseUsuarios(brv::LeerClaveBaseUsuarios());
    empresa->usuario(QStringLiteral("ana"), QString(), brv::esquema::CodigosPermiso());
    empresa->usuario(QStringLiteral("luis"), QString(), {});
    brv::UsuarioActual = QStringLiteral("ana");
    brv::CodigoEmpresa = QStringLiteral("1");
    brv::ResultadoSeleccion = -1;
}

void ConShell::TearDown()
{
    // The openers made by registrar hold a pointer to this fixture, so they must go before it
    // does.
    brv::OlvidarVentanas();
    brv::OlvidarRutinasComandos();
    brv::UsuarioActual.clear();
    brv::CodigoEmpresa.clear();
    brv::ResultadoSeleccion = -1;
    ConEmpresa::TearDown();
}

void ConShell::registrar(const QString& ventana)
{
    // The name is captured by copy because the opener outlives this call.
    brv::RegistrarVentana(ventana, [this, ventana](const brv::AperturaVentana& a) { abiertas.emplace_back(ventana, a); });
}

std::vector<std::pair<QString, QString>> ConShell::eventos()
{
    std::vector<std::pair<QString, QString>> v;
    dao::Database bd = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [LogControlModificaciones] ORDER BY [ID]"));
    for (; !rs.Eof(); rs.MoveNext())
        v.emplace_back(rs(QStringLiteral("Usuario")).toString(), rs(QStringLiteral("accion")).toString());
    rs.Close();
    bd.Close();
    return v;
}

} // namespace pruebas
