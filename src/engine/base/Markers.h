#pragma once

// Marks that steer the type descriptions. Only the generator sees them; docs/architecture.md has the rules.
// A class's mark stands after `class`, a member's or a parameter's in front of its declaration.

#ifdef RUDAR_REFLECTING
#define RUDAR_MARK(text) __attribute__((annotate(text)))
#else
#define RUDAR_MARK(text)
#endif

/// A public member, or a whole class, that scripts do not see.
#define HOST_ONLY RUDAR_MARK("host_only")
/// A field (private or not), or a property with a setter, that templates, scenes and copies carry.
#define STORED RUDAR_MARK("stored")
/// A getter that is a property although its name is capitalised or it is not const.
#define PROPERTY RUDAR_MARK("property")
/// A function that is called like a method although it has the shape of a property.
#define SCRIPT_METHOD RUDAR_MARK("method")
/// The name in scripts and content, where C++ cannot use it.
#define SCRIPT_NAME(name) RUDAR_MARK("name:" name)
/// A reference parameter that is an extra result in Lua.
#define OUT RUDAR_MARK("out")
/// A reference parameter that is both an argument and an extra result.
#define INOUT RUDAR_MARK("inout")
/// A static function that is also a method of its first argument.
#define EXTENDS(type) RUDAR_MARK("extends")
/// A class whose statics also show on the script type with this full name.
#define STATICS_OF(name) RUDAR_MARK("statics_of:" #name)
/// A field holding a collaborator (by value or unique_ptr) whose public members show on the owner's script type.
#define INLINE_MEMBERS RUDAR_MARK("inline")
/// A static function that runs when a script calls the type.
#define CONSTRUCTOR RUDAR_MARK("constructor")
/// A class, with its subclasses, that stored fields refer to. Other counted classes are stored and copied in place.
#define BY_IDENTITY RUDAR_MARK("by_identity")
/// A class, with its subclasses, that scripts cannot construct by calling it.
#define FACTORY_MADE RUDAR_MARK("factory_made")
/// A class template for which Reflect::Description is specialised in its own header.
#define DESCRIBED_BY_HAND RUDAR_MARK("by_hand")
