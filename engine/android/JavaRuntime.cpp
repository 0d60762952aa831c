/*
 * Plays the part of the Java side inside the process: a registry maps class names to definitions,
 * and calls by name are resolved to C++ functions by argument count and type. A lookup copies the
 * chosen function out under a shared lock and runs it after the lock is released, so an
 * implementation may call back into the runtime. Changes to classes and static fields take the
 * lock exclusively. Failures in lookups, implementations or result types end as one logged error
 * and a null result.
 */
#include "engine/android/JavaRuntime.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/android/AndroidJavaProxy.h"
#include "engine/android/JavaHashMap.h"
#include "engine/log/Debug.h"

namespace {

// MatchScore compares type names as plain text, so the short forms used in definitions must become
// full names first. Primitive names pass through unchanged.
std::string NormaliseTypeName(std::string name) {
    if (name == "String") return "java.lang.String";
    if (name == "String[]") return "java.lang.String[]";
    if (name == "Object") return "java.lang.Object";
    return name;
}

std::vector<std::string> NormaliseParams(std::vector<std::string> params) {
    for (std::string& p : params) p = NormaliseTypeName(std::move(p));
    return params;
}

// The definition is immutable and keeps the initial field values; `fields` holds the current ones,
// so SetStatic never alters the definition.
struct ClassRecord {
    std::shared_ptr<const JavaClassDef> def;
    std::map<std::string, JavaValue> fields;
};

// The mutex guards the class table and the static field values inside its records.
struct Registry {
    std::shared_mutex mutex;
    std::unordered_map<std::string, ClassRecord> classes;
};

// The caller holds the exclusive lock, or owns a registry nobody else can see yet. Adding a name
// again replaces the whole record, which also puts its static fields back to their initial values.
void AddClass(Registry& reg, JavaClassDef def) {
    ClassRecord record;
    for (const auto& [name, value] : def.StaticFields()) record.fields[name] = value;
    // Copied before `def` is moved away on the next line.
    std::string name = def.Name();
    record.def = std::make_shared<const JavaClassDef>(std::move(def));
    reg.classes[name] = std::move(record);
}

void AddBuiltins(Registry& reg) {
    AddClass(reg, JavaHashMap::Definition());
}

// Never destroyed: SDK threads may still call in while the process exits.
Registry& TheRegistry() {
    // A local static is initialised once even when several threads arrive first together, so the
    // built-ins go in without taking the lock.
    static Registry* reg = [] {
        auto* r = new Registry();
        AddBuiltins(*r);
        return r;
    }();
    return *reg;
}

void Fail(const std::string& what) {
    Debug::LogError("AndroidJavaException: " + what);
}

std::string Signature(const std::string& owner, const std::string& method, const JavaArgs& args) {
    return owner + "." + method + "(" + DescribeArgTypes(args) + ")";
}

// Whether an instance of `className` passes where `wanted` is declared. The caller holds the lock.
bool IsSubtype(const Registry& reg, const std::string& className, const std::string& wanted) {
    // Walks the declared supertypes breadth first. The loop uses an index because push_back may
    // reallocate the list, and the limit of 64 ends the walk when two classes name each other as
    // supertypes. A supertype need not be registered to match: HashMap passes as java.util.Map by
    // name alone.
    std::vector<std::string> open{className};
    for (size_t i = 0; i < open.size() && i < 64; ++i) {
        if (open[i] == wanted) return true;
        auto it = reg.classes.find(open[i]);
        if (it == reg.classes.end()) continue;
        for (const std::string& s : it->second.def->Supertypes()) open.push_back(s);
    }
    return false;
}

bool IsPrimitiveName(const std::string& t) {
    return t == "boolean" || t == "int" || t == "long" || t == "float" || t == "double";
}

// 0 for an exact match, 1 for a match by widening to a reference type, -1 for none. Primitives only
// match themselves, as the device's calls are looked up by exact signature.
int MatchScore(const Registry& reg, const std::string& param, const JavaValue& arg) {
    if (arg.TypeName() == param) return 0;
    // Comes before the null and primitive rules, so an int, a string or null also fits an Object
    // parameter. This is how HashMap.put takes mixed values.
    if (param == "java.lang.Object") return 1;
    if (arg.IsNull()) return IsPrimitiveName(param) ? -1 : 1;
    if (arg.Type() == JavaType::Object && IsSubtype(reg, arg.TypeName(), param)) return 1;
    return -1;
}

int ParamsScore(const Registry& reg, const std::vector<std::string>& params, const JavaArgs& args) {
    if (params.size() != args.size()) return -1;
    // Lower is closer. For the arguments ("a", 3), (String, Object) scores 0 + 1 = 1 and beats
    // (Object, Object) with 2. Two empty lists score 0, an exact match.
    int total = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        int s = MatchScore(reg, params[i], args[i]);
        if (s < 0) return -1;
        total += s;
    }
    return total;
}

// The closest overload; among equals, the first registered.
const JavaClassDef::MethodEntry* FindMethod(const Registry& reg, const JavaClassDef& def,
                                            const std::string& name, const JavaArgs& args, bool wantStatic) {
    // The result points into the definition, so it is valid only while the caller holds the lock;
    // callers copy the function out before letting go.
    const JavaClassDef::MethodEntry* best = nullptr;
    int bestScore = -1;
    for (const auto& m : def.Methods()) {
        // Static and instance methods are separate: a static method is not found through an
        // object, nor an instance method through the class.
        if (m.name != name || static_cast<bool>(m.staticFn) != wantStatic) continue;
        int s = ParamsScore(reg, m.params, args);
        if (s >= 0 && (!best || s < bestScore)) {
            best = &m;
            bestScore = s;
        }
    }
    return best;
}

bool ReturnMatches(const JavaValue& v, JavaType expected) {
    if (expected == JavaType::Any || v.Type() == expected) return true;
    // Null passes for strings, arrays and objects but not for primitives, so Call<bool> on a
    // method that returns nothing is an error.
    return v.IsNull() && !IsJavaPrimitive(expected);
}

JavaValue CheckReturn(JavaValue v, JavaType expected, const std::string& signature) {
    if (ReturnMatches(v, expected)) return v;
    Fail(fmt::format("java.lang.ClassCastException: {} returned {}, expected {}", signature, v.TypeName(),
                     JavaTypeName(expected)));
    return {};
}

// Runs an implementation and checks its result; a throw becomes one logged Java exception and null.
template <class F>
JavaValue Guarded(const std::string& signature, JavaType expected, F&& body) {
    try {
        // The result check runs inside the try as well, so nothing thrown there escapes either.
        return CheckReturn(body(), expected, signature);
    } catch (const JavaException& e) {
        // The text of a JavaException is logged as it stands; other exceptions are given a
        // RuntimeException prefix below.
        Fail(fmt::format("{} (in {})", e.what(), signature));
    } catch (const std::exception& e) {
        Fail(fmt::format("java.lang.RuntimeException: {} (in {})", e.what(), signature));
    } catch (...) {
        Fail(fmt::format("java.lang.RuntimeException: unknown native failure (in {})", signature));
    }
    return {};
}

}  // namespace

JavaClassDef& JavaClassDef::StaticMethod(std::string name, std::vector<std::string> params, StaticFn fn) {
    // Just one of the two function slots is filled, and FindMethod tells static from instance
    // methods by that.
    m_methods.push_back({std::move(name), NormaliseParams(std::move(params)), std::move(fn), nullptr});
    return *this;
}

JavaClassDef& JavaClassDef::Method(std::string name, std::vector<std::string> params, InstanceFn fn) {
    m_methods.push_back({std::move(name), NormaliseParams(std::move(params)), nullptr, std::move(fn)});
    return *this;
}

JavaClassDef& JavaClassDef::Constructor(std::vector<std::string> params, CtorFn fn) {
    m_ctors.push_back({NormaliseParams(std::move(params)), std::move(fn)});
    return *this;
}

JavaClassDef& JavaClassDef::StaticField(std::string name, JavaValue initial) {
    m_fields.emplace_back(std::move(name), std::move(initial));
    return *this;
}

JavaClassDef& JavaClassDef::Implements(std::string typeName) {
    m_supertypes.push_back(NormaliseTypeName(std::move(typeName)));
    return *this;
}

void JavaRuntime::RegisterClass(JavaClassDef def) {
    Registry& reg = TheRegistry();
    std::unique_lock lock(reg.mutex);
    AddClass(reg, std::move(def));
}

// Living objects of the class survive, but later calls on them log ClassNotFoundException, because
// Call looks the class up by name each time. A call already under way finishes on its own copy of
// the function.
void JavaRuntime::UnregisterClass(const std::string& className) {
    Registry& reg = TheRegistry();
    std::unique_lock lock(reg.mutex);
    reg.classes.erase(className);
}

bool JavaRuntime::HasClass(const std::string& className) {
    Registry& reg = TheRegistry();
    std::shared_lock lock(reg.mutex);
    return reg.classes.count(className) > 0;
}

void JavaRuntime::Reset() {
    Registry& reg = TheRegistry();
    std::unordered_map<std::string, ClassRecord> old;
    std::unique_lock lock(reg.mutex);
    old.swap(reg.classes);
    // Done under the same lock as the swap, so no other thread sees a registry without HashMap.
    AddBuiltins(reg);
    lock.unlock();
    // `old` goes here, outside the lock: a static field may hold the last reference to an object.
}

JavaObjectRef JavaRuntime::NewObject(const std::string& className, const JavaArgs& args) {
    Registry& reg = TheRegistry();
    JavaClassDef::CtorFn ctor;
    {
        std::shared_lock lock(reg.mutex);
        auto it = reg.classes.find(className);
        if (it == reg.classes.end()) {
            // Released before logging, so the registry is not held while the log code runs.
            lock.unlock();
            Fail("java.lang.ClassNotFoundException: " + className);
            return nullptr;
        }
        int bestScore = -1;
        for (const auto& c : it->second.def->Constructors()) {
            int s = ParamsScore(reg, c.params, args);
            if (s >= 0 && (!ctor || s < bestScore)) {
                ctor = c.fn;
                bestScore = s;
            }
        }
    }
    std::string signature = Signature(className, "<init>", args);
    if (!ctor) {
        Fail("java.lang.NoSuchMethodError: " + signature);
        return nullptr;
    }
    JavaValue made = Guarded(signature, JavaType::Object, [&] {
        JavaObjectRef obj = ctor(args);
        // Caught by Guarded around this body, so a constructor that returns null is logged like
        // one that throws.
        if (!obj) throw JavaException("java.lang.InstantiationException: " + className);
        return JavaValue(std::move(obj));
    });
    return made.AsObject();
}

JavaValue JavaRuntime::CallStatic(const std::string& className, const std::string& method,
                                  const JavaArgs& args, JavaType expected) {
    Registry& reg = TheRegistry();
    JavaClassDef::StaticFn fn;
    {
        std::shared_lock lock(reg.mutex);
        auto it = reg.classes.find(className);
        if (it == reg.classes.end()) {
            lock.unlock();
            Fail("java.lang.ClassNotFoundException: " + className);
            return {};
        }
        // The copy keeps the function alive if another thread replaces or removes the class before
        // it runs.
        if (const auto* m = FindMethod(reg, *it->second.def, method, args, true)) fn = m->staticFn;
    }
    std::string signature = Signature(className, method, args);
    if (!fn) {
        Fail("java.lang.NoSuchMethodError: " + signature);
        return {};
    }
    // Runs on the calling thread with no registry lock, so calls from several threads can overlap
    // and the implementation must guard its own state.
    return Guarded(signature, expected, [&] { return fn(args); });
}

JavaValue JavaRuntime::Call(const JavaObjectRef& self, const std::string& method, const JavaArgs& args,
                            JavaType expected) {
    if (!self) {
        Fail("java.lang.NullPointerException: " + method + "(" + DescribeArgTypes(args) +
             ") called on a null object");
        return {};
    }
    Registry& reg = TheRegistry();
    JavaClassDef::InstanceFn fn;
    {
        std::shared_lock lock(reg.mutex);
        // Only the object's own class is searched. Supertypes count when matching arguments, not
        // when finding methods, so a class must register the inherited methods it wants callable.
        auto it = reg.classes.find(self->ClassName());
        if (it == reg.classes.end()) {
            lock.unlock();
            Fail("java.lang.ClassNotFoundException: " + self->ClassName());
            return {};
        }
        if (const auto* m = FindMethod(reg, *it->second.def, method, args, false)) fn = m->instanceFn;
    }
    std::string signature = Signature(self->ClassName(), method, args);
    if (!fn) {
        Fail("java.lang.NoSuchMethodError: " + signature);
        return {};
    }
    return Guarded(signature, expected, [&] { return fn(*self, args); });
}

JavaValue JavaRuntime::GetStatic(const std::string& className, const std::string& field, JavaType expected) {
    Registry& reg = TheRegistry();
    JavaValue value;
    {
        std::shared_lock lock(reg.mutex);
        auto it = reg.classes.find(className);
        if (it == reg.classes.end()) {
            lock.unlock();
            Fail("java.lang.ClassNotFoundException: " + className);
            return {};
        }
        auto f = it->second.fields.find(field);
        if (f == it->second.fields.end()) {
            lock.unlock();
            Fail("java.lang.NoSuchFieldError: " + className + "." + field);
            return {};
        }
        // Copied under the lock; the type check follows outside it because a mismatch logs.
        value = f->second;
    }
    return CheckReturn(std::move(value), expected, className + "." + field);
}

void JavaRuntime::SetStatic(const std::string& className, const std::string& field, JavaValue value) {
    Registry& reg = TheRegistry();
    // Takes the old value so that it is destroyed after the lock is released: it may be the last
    // reference to an object whose destructor calls back into the runtime.
    JavaValue previous;
    std::unique_lock lock(reg.mutex);
    auto it = reg.classes.find(className);
    if (it == reg.classes.end()) {
        lock.unlock();
        Fail("java.lang.ClassNotFoundException: " + className);
        return;
    }
    auto f = it->second.fields.find(field);
    if (f == it->second.fields.end()) {
        lock.unlock();
        Fail("java.lang.NoSuchFieldError: " + className + "." + field);
        return;
    }
    previous = std::move(f->second);
    f->second = std::move(value);
    lock.unlock();
}

// The proxy is called directly, so its interface needs no registered class. Any accepts whatever
// the handler returns, and a handler that throws is logged here instead of unwinding into the
// calling Java thread.
JavaValue JavaRuntime::InvokeProxy(const JavaProxyRef& proxy, const std::string& method,
                                   const JavaArgs& args) {
    if (!proxy) {
        Fail("java.lang.NullPointerException: proxy method " + method + "(" + DescribeArgTypes(args) +
             ") called on a null proxy");
        return {};
    }
    return Guarded(Signature(proxy->InterfaceName(), method, args), JavaType::Any,
                   [&] { return proxy->Invoke(method, args); });
}
