/*
 * Maps knowledge documents to requests on "/api/knowledge", with links to jobs under their own
 * "job" branch. Creating and editing by AI return event streams, while the other operations return
 * tasks.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Domain/Knowledge.h"

Task<QList<KnowledgeDoc>> QuorvantaRepository::knowledge(const OptionalText &parentId) const
{
    // The query names a parent even when the caller gives none: no value sends "root" as
    // parent_id, and "42" sends "42".
    const Query query = Query().withFullyEncoded("parent_id", parentId.value_or("root"));
    return endpoint("/api/knowledge").query(query).get<QList<KnowledgeDoc>>();
}

Task<KnowledgeDoc> QuorvantaRepository::knowledgeDoc(const QString &id) const
{
    return endpoint("/api/knowledge").item(id).get<KnowledgeDoc>();
}

Task<KnowledgeDoc> QuorvantaRepository::saveKnowledge(const KnowledgeInput &input, const OptionalText &id) const
{
    return endpoint("/api/knowledge").save<KnowledgeDoc>(input, id);
}

Task<> QuorvantaRepository::deleteKnowledge(const QString &id) const
{
    return endpoint("/api/knowledge").item(id).remove();
}

Stream<StreamEvent> QuorvantaRepository::generateKnowledge(const QString &topic) const
{
    return endpoint("/api/knowledge/ai-create").stream(Fields{{"topic", topic}});
}

Stream<StreamEvent> QuorvantaRepository::editKnowledge(const QString &id, const QString &instruction) const
{
    return endpoint("/api/knowledge").item(id).at("ai-edit").stream(Fields{{"instruction", instruction}});
}

Task<QList<KnowledgeDoc>> QuorvantaRepository::jobKnowledge(const QString &jobId) const
{
    return endpoint("/api/knowledge/job").item(jobId).at("links").get<QList<KnowledgeDoc>>();
}

Task<> QuorvantaRepository::linkKnowledge(const QString &jobId, const QString &docId) const
{
    // The job is named in the path and the document in the body. The task yields no value, so call
    // jobKnowledge afterwards to get the list of links.
    return endpoint("/api/knowledge/job").item(jobId).at("links").post(Fields{{"doc_id", docId}});
}
